#include "dsp/SectionQueue.h"

#include <algorithm>

namespace fenwix {
namespace {

constexpr int kSectionsPerPass = 2;

BasicBiquad<Frame> sideBySide(const BiquadCoeffs& a, const BiquadCoeffs& b) {
    return {Frame{a.b0, b.b0}, Frame{a.b1, b.b1}, Frame{a.b2, b.b2}, Frame{a.a1, b.a1},
            Frame{a.a2, b.a2}};
}

BiquadState<Frame> sideBySide(const BiquadState<double>& a, const BiquadState<double>& b) {
    return {Frame{a.x1, b.x1}, Frame{a.x2, b.x2}, Frame{a.y1, b.y1}, Frame{a.y2, b.y2}};
}

BiquadState<double> lane(const BiquadState<Frame>& state, int channel) {
    return {state.x1[channel], state.x2[channel], state.y1[channel], state.y2[channel]};
}

}  // namespace

void SectionQueue::add(BiquadChain& chain, int channel) {
    if (counts[channel] + chain.runningStages() > kCapacity) run();
    chain.flushStates();
    for (int stage = 0; stage < chain.runningStages(); ++stage) {
        sections[channel][counts[channel]++] = {&chain.target(stage), &chain.state(stage)};
    }
}

void SectionQueue::run() {
    // The channel with fewer sections is padded with ones that change nothing.
    const int count = std::max(counts[0], counts[1]);
    BiquadState<double> unused;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        std::fill_n(sections[channel].begin() + counts[channel], count - counts[channel],
                    Section{&kUnityBiquad, &unused});
    }

    int next = 0;
    for (; next + kSectionsPerPass <= count; next += kSectionsPerPass) {
        runPass<kSectionsPerPass>(next);
    }
    for (; next < count; ++next) runPass<1>(next);
    counts = {};
}

template <int kSections>
void SectionQueue::runPass(int first) {
    std::array<BasicBiquad<Frame>, kSections> coefficients;
    std::array<BiquadState<Frame>, kSections> states;
    for (int i = 0; i < kSections; ++i) {
        const Section& a = sections[0][first + i];
        const Section& b = sections[1][first + i];
        coefficients[i] = sideBySide(*a.coefficients, *b.coefficients);
        states[i] = sideBySide(*a.state, *b.state);
    }

    for (Frame& frame : frames) {
        Frame sample = frame;
        for (int i = 0; i < kSections; ++i) sample = states[i].filter(coefficients[i], sample);
        frame = sample;
    }

    for (int i = 0; i < kSections; ++i) {
        *sections[0][first + i].state = lane(states[i], 0);
        *sections[1][first + i].state = lane(states[i], 1);
    }
}

}  // namespace fenwix
