/*
 * Times a fixed cascade of filters over the shared noise, which gives the unit that figures are
 * divided by. Each block is widened to double and then filtered in place by one section after
 * another, while the sections carry their state on to the next block. The copying counts towards
 * the time; making the noise and the sections does not.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <span>

#include "Figure.h"
#include "Workload.h"

namespace fenwix::bench {
namespace {

constexpr int kSectionsPerChannel = 32;

/// A gentle bell. It shares no code with the equaliser, so that no change there can move the mark.
struct Section {
    double b0 = 1.002, b1 = -1.8, b2 = 0.848, a1 = -1.8, a2 = 0.85;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

[[gnu::noinline]] void filter(Section& section, std::span<double> block) {
    // Working on a local copy lets the state stay in registers, as writes to the block cannot
    // alias it.
    Section s = section;
    for (double& sample : block) {
        const double x = sample;
        const double y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = y;
        sample = y;
    }
    section = s;
}

}  // namespace

double yardstick() {
    const StereoSecond& input = noise();
    std::array<std::array<Section, kSectionsPerChannel>, 2> sections;
    // Hides the coefficients from the optimiser, which could otherwise build them into the loop as
    // constants.
    benchmark::DoNotOptimize(sections);
    std::array<double, kBlockFrames> storage;
    return timeOf([&] {
        for (int done = 0; done < kSampleRate; done += kBlockFrames) {
            const std::span<double> block(storage.data(),
                                          std::min(kBlockFrames, kSampleRate - done));
            for (std::size_t channel = 0; channel < sections.size(); ++channel) {
                std::copy_n(input[channel].begin() + done, block.size(), block.begin());
                for (Section& section : sections[channel]) filter(section, block);
                benchmark::DoNotOptimize(storage);
            }
        }
    });
}

}  // namespace fenwix::bench
