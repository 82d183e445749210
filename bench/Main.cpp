#include <benchmark/benchmark.h>

#include "Figure.h"
#include "support/TemporaryFolder.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The user's own preferences and default bank would change what is measured.
    const fenwix::test::TemporarySettings settings;
    const bool met = fenwix::bench::reportFigures();
    benchmark::Shutdown();
    return met ? 0 : 1;
}
