/*
 * Turns a broken expectation into an abort with a message. The two checks on an effect both report
 * through require: one reads its parameters, the other renders noise through it. The second alters
 * the effect, since it applies pending changes and moves the audio state on.
 */
#include "Checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/Plug.h"

namespace fenwix::fuzz {

namespace {

constexpr int kBlockFrames = 256;

using Block = std::array<float, kBlockFrames>;

bool isFinite(const Block& block) {
    return std::ranges::all_of(block, [](float sample) { return std::isfinite(sample); });
}

}  // namespace

void require(bool holds, const char* expectation) {
    if (holds) return;
    std::fprintf(stderr, "ERROR: expected that %s\n", expectation);
    std::abort();
}

void requireSoundParameters(const Plug& plug) {
    for (int index = 0; index < kNumParams; ++index) {
        const ParameterRecord& range = gDefaultParameterTable[index];
        const float real = plug.getParameterReal(index);
        // A NaN fails both comparisons, so the real value needs no separate test.
        require(real >= range.min && real <= range.max, "a parameter stays within its range");
        require(std::isfinite(plug.getParameter(index)), "the host reads a finite value");
    }
}

void requireFiniteOutput(Plug& plug) {
    // The clock is frozen, so a redesign that was put off would never come.
    plug.updateDSP(true);
    plug.updateLatency();

    // Default seeding repeats the same noise on every call, so a finding can be replayed.
    std::minstd_rand random;
    const auto noise = [&] { return std::uniform_real_distribution(-1.0f, 1.0f)(random); };
    Block left;
    Block right;
    float* channels[] = {left.data(), right.data()};
    // The comparison includes equality so that one block is rendered even without latency. A
    // latency of 1024 frames takes five blocks, 1280 frames.
    for (int done = 0; done <= plug.getAeffect()->initialDelay; done += kBlockFrames) {
        std::ranges::generate(left, noise);
        std::ranges::generate(right, noise);
        plug.processReplacing(channels, channels, kBlockFrames);
        require(isFinite(left) && isFinite(right), "the output is finite");
    }
}

}  // namespace fenwix::fuzz
