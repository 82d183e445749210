/*
 * Keeps a table of figures by name and runs each one as a benchmark that yields a ratio to hold
 * against its target. addFigures fills the table and registers the benchmarks, so it must have run
 * before reportFigures starts them. Each repetition passes through measureOnce, which leaves its
 * ratio in a counter. The library condenses the repetitions, and TargetReporter takes the median,
 * finds the figure again by the benchmark's name and records whether all were met.
 */
#include "Figure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace fenwix::bench {
namespace {

constexpr int kRepetitions = 15;

// Being local, the map is built on the first call, so static initialisers in other files can add
// to it in whatever order they run.
std::map<std::string, Figure>& allFigures() {
    static std::map<std::string, Figure> figures;
    return figures;
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void measureOnce(benchmark::State& state, const Figure& figure) {
    for ([[maybe_unused]] const auto iteration : state) {
        const double measured = figure.measure();
        state.counters["ratio"] = measured / figure.reference();
        state.counters["target"] = figure.target;
    }
}

/// The processor that this build is for, which the targets of some figures depend on.
constexpr const char* kTargetName = sizeof(void*) == 4 ? "32-bit x86" : "x86-64";

class TargetReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override {
        std::vector<double> times(kRepetitions);
        std::ranges::generate(times, yardstick);
        std::printf(
            "%s: Y = %.2f ms. Audio is one second of 48 kHz stereo in blocks of 512 frames.\n\n",
            kTargetName, median(times) * 1000.0);
        std::printf("%-58s %9s %9s\n", "", "measured", "at most");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The single repetitions and the other aggregates arrive here too, and would each
            // print a row of their own.
            if (run.aggregate_name != "median") continue;
            const Figure& figure = allFigures().at(run.run_name.function_name);
            const double ratio = run.counters.at("ratio");
            allMet = allMet && ratio <= figure.target;
            std::printf("%-58s %9.3f %9.3f %-8s %s\n", figure.name.c_str(), ratio, figure.target,
                        figure.unit.c_str(), ratio <= figure.target ? "met" : "MISSED");
            std::fflush(stdout);
        }
    }

    bool allMet = true;
};

}  // namespace

double timeOf(const std::function<void()>& work) {
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
}

double median(std::vector<double> values) {
    // The values must not be empty. Fifteen give index 7, with seven on either side; an even count
    // gives the upper of the two middle values, so four give index 2.
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

bool addFigures(const std::vector<Figure>& figures) {
    for (const Figure& figure : figures) {
        // Names must be unique, since emplace keeps the first figure of a name and the reporter
        // would judge both benchmarks by it.
        allFigures().emplace(figure.name, figure);
        benchmark::RegisterBenchmark(figure.name.c_str(), measureOnce, figure)
            ->Iterations(1)
            ->Repetitions(kRepetitions);
    }
    return true;
}

bool reportFigures() {
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.allMet;
}

}  // namespace fenwix::bench
