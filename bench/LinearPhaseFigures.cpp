#include <algorithm>
#include <memory>
#include <vector>

#include "Figure.h"
#include "Workload.h"
#include "editor/PlugEdFactory.h"

namespace fenwix::bench {
namespace {

/// A linear-phase effect with 32 peaks that has played for a second: with both channels linked, or
/// with one band on the side alone, which gives each of mid and side a kernel of its own.
std::unique_ptr<Plug> linearPhase(bool midSide) {
    std::unique_ptr<Plug> plug = createEffectInstance(nullptr, createPlugEd);
    plug->setSampleRate(kSampleRate);
    addPeaks(*plug, kNumBands);
    setReal(*plug, kMode, 1.0f);
    if (midSide) setReal(*plug, bandParameter(0, kFieldChannels), kChannelsSecond);
    plug->resume();
    render(*plug, noise());
    return plug;
}

auto playingLinearPhase(bool midSide) {
    return [=] {
        const std::unique_ptr<Plug> plug = linearPhase(midSide);
        return timeOf([&] { render(*plug, noise()); });
    };
}

/// The dearest host block of 32 frames in each cycle of the longest partition, as the median over
/// a few cycles. That block sets how much of a small buffer the effect may take.
auto dearestBlockOfACycle(bool midSide) {
    return [=] {
        constexpr int kShortBlock = 32;
        constexpr int kCycles = 5;
        const std::unique_ptr<Plug> plug = linearPhase(midSide);
        std::vector<double> dearestOfCycle(kCycles);
        for (double& dearest : dearestOfCycle) {
            for (int done = 0; done < FFTEQBank2::kDefaultFftSize; done += kShortBlock) {
                dearest =
                    std::max(dearest, timeOf([&] { render(*plug, noise(), done, kShortBlock); }));
            }
        }
        return median(dearestOfCycle);
    };
}

const bool kAdded = addFigures({
    {"Linear phase, mid/side against linked", 1.25, playingLinearPhase(true),
     playingLinearPhase(false), "x linked"},
    {"Linear phase, dearest 32-frame block, mid/side against linked", 1.25,
     dearestBlockOfACycle(true), dearestBlockOfACycle(false), "x linked"},
});

}  // namespace
}  // namespace fenwix::bench
