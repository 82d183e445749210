#include "dsp/BiquadChain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace fenwix {
namespace {

/// A state below this has died away. It is far too small for any sample format, and far enough
/// above the denormals that a tail is cut off before it gets there.
constexpr double kSilentState = 1e-100;

/// Added and taken away again, these round a fading single-precision signal to zero.
constexpr double kStateGuard = 1e-30;
constexpr float kSampleGuard = 1e-15f;

int stagesInUse(const BiquadSections& sections) {
    int stages = kMaxSections;
    while (stages > 0 && sections[stages - 1] == kUnityBiquad) --stages;
    return stages;
}

}  // namespace

void BiquadChain::adopt(const ChainDesign& next, GlideMemo* memo) {
    if (next.jumps != jumps) *this = BiquadChain();
    if (next.resets != resets) states = {};
    jumps = next.jumps;
    resets = next.resets;
    bypassed = next.bypassed;

    // Starting the same glide again would let this channel fall behind the other one.
    const BiquadSections& wanted = next.wanted();
    if (wanted == glide.end()) return;

    // At rest the running coefficients are exactly the end of the last glide.
    if (!isGliding() && next.glideFrom == glide.end() && next.plannedGlide.end() == wanted) {
        return startGlide(next.plannedGlide);
    }
    const int lastSample = std::min(rampCounter + 1, kGlideSamples);
    BiquadSections current;
    for (int stage = 0; stage < kMaxSections; ++stage) current[stage] = glide.at(stage, lastSample);
    // The other channel of a linked band comes here from the same place, for the same design.
    if (memo && memo->glide && memo->from == current && memo->glide->end() == wanted) {
        return startGlide(*memo->glide);
    }
    // Built where it is kept: copying a glide is most of what starting one costs.
    const int stagesBefore = runningStages();
    std::construct_at(&glide, current, wanted);
    startHeldGlide(stagesBefore);
    if (memo) *memo = {current, &glide};
}

void ChainDesign::planGlideFrom(const ChainDesign& previous) {
    if (previous.wanted() == wanted()) {
        plannedGlide = previous.plannedGlide;
        glideFrom = previous.glideFrom;
    } else {
        plannedGlide = Glide(previous.wanted(), wanted());
        glideFrom = previous.wanted();
    }
}

void BiquadChain::startGlide(const Glide& path) {
    const int stagesBefore = runningStages();
    glide = path;
    startHeldGlide(stagesBefore);
}

void BiquadChain::startHeldGlide(int stagesBefore) {
    steadyStages = stagesInUse(glide.end());
    glidingStages = std::max(stagesBefore, steadyStages);
    rampCounter = kGlideSamples;
}

void flushState(BiquadState<double>& state) {
    const double size =
        std::abs(state.x1) + std::abs(state.x2) + std::abs(state.y1) + std::abs(state.y2);
    if (size < kSilentState || !std::isfinite(size)) state = {};
}

void flushState(BiquadState<Frame>& state) {
    const Frame size =
        absolute(state.x1) + absolute(state.x2) + absolute(state.y1) + absolute(state.y2);
    // Neither holds for a NaN.
    const auto kept = size >= kSilentState && size <= std::numeric_limits<double>::max();
    state = {kept ? state.x1 : Frame{}, kept ? state.x2 : Frame{}, kept ? state.y1 : Frame{},
             kept ? state.y2 : Frame{}};
}

void BiquadChain::flushStates() {
    for (BiquadState<double>& state : std::span(states).first(runningStages())) flushState(state);
}

/// Calls `filter(state, coefficients, index)` for every sample of every running stage.
template <typename Filter>
void BiquadChain::run(int frames, Filter filter) {
    flushStates();
    const int glidingFrames = std::clamp(rampCounter, 0, frames);

    // The samples cannot alias a copy, so its coefficients stay in registers.
    const Glide path = glide;
    for (int stage = 0; stage < runningStages(); ++stage) {
        BiquadState<double> running = states[stage];
        for (int i = 0; i < glidingFrames; ++i) {
            filter(running, path.at(stage, rampCounter - i), i);
        }
        const BiquadCoeffs steady = target(stage);
        for (int i = glidingFrames; i < frames; ++i) filter(running, steady, i);
        states[stage] = running;
    }
    advance(frames);
}

bool BiquadChain::advance(int frames) {
    if (!isGliding()) return false;
    rampCounter = std::max(rampCounter - frames, -1);
    if (isGliding()) return false;
    std::fill(states.begin() + runningStages(), states.end(), BiquadState<double>());
    return true;
}

void BiquadChain::process(std::span<double> samples) {
    run(static_cast<int>(samples.size()), [samples](auto& state, const BiquadCoeffs& c, int i) {
        samples[i] = state.filter(c, samples[i]);
    });
}

void BiquadChain::process(std::span<float> samples) {
    if (bypassed && !isGliding()) return;
    run(static_cast<int>(samples.size()), [samples](auto& state, const BiquadCoeffs& c, int i) {
        const double y = state.filter(c, samples[i]);
        state.y1 = y + kStateGuard - kStateGuard;
        samples[i] = static_cast<float>(y) + kSampleGuard - kSampleGuard;
    });
}

}  // namespace fenwix
