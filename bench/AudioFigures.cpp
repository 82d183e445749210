/*
 * Measures what the plug-in costs in time and memory, and registers the results as named figures.
 * The timed measurements get their effect from runningEffect and start the clock only afterwards,
 * so the set-up does not count. Most figures are built as closures that create a fresh effect on
 * each call, which keeps one measurement from inheriting the state of another.
 */
#include <malloc.h>

#include <algorithm>
#include <memory>

#include "Figure.h"
#include "Workload.h"
#include "editor/PlugEdFactory.h"

namespace fenwix::bench {
namespace {

// Linked and MidSide both switch kMode to 1; MidSide also moves band 0 to the second channel
// setting. Fast leaves both at their defaults.
enum class Mode { Fast, Linked, MidSide };

/// An effect that has played for a second, so that its glides are over and its buffers are warm.
std::unique_ptr<Plug> runningEffect(Mode mode, int peaks) {
    std::unique_ptr<Plug> plug = createEffectInstance(nullptr, createPlugEd);
    plug->setSampleRate(kSampleRate);
    addPeaks(*plug, peaks);
    if (mode != Mode::Fast) setReal(*plug, kMode, 1.0f);
    if (mode == Mode::MidSide) setReal(*plug, bandParameter(0, kFieldChannels), kChannelsSecond);
    plug->resume();
    render(*plug, noise());
    return plug;
}

// The closure outlives this call, so it captures everything by value, including the pointer to the
// input function.
auto playing(Mode mode, int peaks, int seconds = 1, const StereoSecond& (*input)() = noise) {
    return [=] {
        const std::unique_ptr<Plug> plug = runningEffect(mode, peaks);
        return timeOf([&] {
            for (int second = 0; second < seconds; ++second) render(*plug, input());
        });
    };
}

// Both sides render ten seconds after the same second of noise, so a result of 1 means that
// silence costs as much as a signal. Filters that ring out can reach denormal numbers, which many
// processors handle slowly, and that would show here.
Figure silenceAfterASignal(const std::string& name, Mode mode) {
    constexpr int kSeconds = 10;
    return {name + ", ten seconds of silence after a signal", 1.2,
            playing(mode, kNumBands, kSeconds, silence), playing(mode, kNumBands, kSeconds),
            "x noise"};
}

// One cycle covers a whole FFT length in 64-frame blocks, so a block that bears the transform's
// work falls within it. An average would hide that block, so the maximum is kept.
double dearestShortBlock() {
    constexpr int kShortBlock = 64;
    constexpr int kCycles = 9;
    const std::unique_ptr<Plug> plug = runningEffect(Mode::Linked, kNumBands);
    std::vector<double> dearestOfCycle(kCycles);
    for (double& dearest : dearestOfCycle) {
        for (int done = 0; done < FFTEQBank2::kDefaultFftSize; done += kShortBlock) {
            dearest = std::max(dearest, timeOf([&] { render(*plug, noise(), done, kShortBlock); }));
        }
    }
    // The median of nine cycles keeps a single disturbed one from deciding the figure.
    return median(dearestOfCycle);
}

auto rebuilding(Mode mode) {
    return [mode] {
        // A new effect each time makes the move below a real change; a reused one would already
        // stand at 1234 Hz.
        const std::unique_ptr<Plug> plug = runningEffect(mode, kNumBands);
        return timeOf([&] {
            // A second of audio has passed, so the throttle lets this change through at once.
            setReal(*plug, bandParameter(kNumBands / 2, kFieldFrequency), 1234.0f);
            plug->idleTick();
        });
    };
}

// glibc counts large blocks, which it maps separately, in hblkhd and not in uordblks, so both are
// needed.
double heapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double bytesPerInstance() {
    const double before = heapBytes();
    const std::unique_ptr<Plug> plug = runningEffect(Mode::MidSide, kNumBands);
    // The effect is still alive while this difference is worked out, and is destroyed only
    // afterwards.
    return heapBytes() - before;
}

// The initialiser registers the figures before main starts. The memory entry's second function
// returns a constant 1e6, which turns bytes into megabytes: 5,500,000 becomes 5.5.
const bool kAdded = addFigures({
    {"Fast mode, 32 peaks", kThirtyTwoBit ? 0.22 : 0.20, playing(Mode::Fast, kNumBands)},
    {"Fast mode, 8 peaks", 0.11, playing(Mode::Fast, 8)},
    {"Fast mode, no band on", 0.05, playing(Mode::Fast, 0)},
    {"Linear phase, linked", kThirtyTwoBit ? 0.65 : 0.55, playing(Mode::Linked, kNumBands)},
    {"Linear phase, mid/side", 1.8, playing(Mode::MidSide, kNumBands)},
    {"Linear phase, the dearest 64-frame block", 0.025, dearestShortBlock},
    silenceAfterASignal("Fast mode", Mode::Fast),
    silenceAfterASignal("Linear phase", Mode::Linked),
    {"Rebuild after one of 32 bands moves, linked", 0.04, rebuilding(Mode::Linked)},
    {"Rebuild after one of 32 bands moves, mid/side", 0.06, rebuilding(Mode::MidSide)},
    {"Memory per instance, editor closed", 6.0, bytesPerInstance, [] { return 1e6; }, "MB"},
});

}  // namespace
}  // namespace fenwix::bench
