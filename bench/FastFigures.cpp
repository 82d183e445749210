#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include "Figure.h"
#include "Workload.h"
#include "editor/PlugEdFactory.h"
#include "win32/Clock.h"

namespace fenwix::bench {
namespace {

/// Automation moves every 10 ms, and the host's blocks are as long.
constexpr int kMoveFrames = kSampleRate / 100;

/// Fast mode with 32 peaks, played for a second so that its glides are over.
std::unique_ptr<Plug> steadyFastEffect() {
    std::unique_ptr<Plug> plug = createEffectInstance(nullptr, createPlugEd);
    plug->setSampleRate(kSampleRate);
    addPeaks(*plug, kNumBands);
    plug->resume();
    render(*plug, noise());
    return plug;
}

/// One second of noise in blocks of `blockFrames`, as a host with a short buffer gives it.
void renderInBlocks(Plug& plug, int blockFrames) {
    std::array<float, kBlockFrames> left, right;
    float* outputs[] = {left.data(), right.data()};
    for (int done = 0; done < kSampleRate; done += blockFrames) {
        float* inputs[] = {const_cast<float*>(&noise()[0][done]),
                           const_cast<float*>(&noise()[1][done])};
        plug.processReplacing(inputs, outputs, std::min(blockFrames, kSampleRate - done));
    }
}

auto playingInBlocks(int blockFrames) {
    return [blockFrames] {
        const std::unique_ptr<Plug> plug = steadyFastEffect();
        return timeOf([&] { renderInBlocks(*plug, blockFrames); });
    };
}

/// What each thread spends on a second of audio while automation moves every band.
struct Automated {
    double audio = 0.0;
    double control = 0.0;
};

/// Every band moves by up to a third of an octave every 10 ms, as a host plays back automation of
/// all 32 frequencies. The clock is the audio's own, so that the rebuild throttle sees the time
/// pass as a host's would.
///
/// The bands move on the effect that plays, or on an idle twin of it. A host sets parameters on a
/// thread of its own while its audio thread rests between blocks; here both take turns on one
/// thread. Either way each block comes after a long stretch of other work, which leaves the caches
/// cold and the wide vector units powered down, so that the block runs far slower than one straight
/// after another. Moving the twin gives the steady figure under those same conditions, and the
/// ratio of the two is what the automation itself costs the audio thread.
Automated automatedSecond(bool movePlaying) {
    constexpr int kMoves = kSampleRate / kMoveFrames;
    const std::unique_ptr<Plug> plug = steadyFastEffect();
    const std::unique_ptr<Plug> twin = steadyFastEffect();
    Plug& moved = movePlaying ? *plug : *twin;
    win32::FrozenClock clock;
    std::array<float, kNumBands> base;
    for (int band = 0; band < kNumBands; ++band) {
        base[band] = moved.getParameterReal(bandParameter(band, kFieldFrequency));
    }

    Automated spent;
    for (int move = 0; move < kMoves; ++move) {
        clock.advance(std::chrono::milliseconds(10));
        spent.control += timeOf([&] {
            for (int band = 0; band < kNumBands; ++band) {
                const float octaves = std::sin(0.3f * static_cast<float>(move + band)) / 3.0f;
                setReal(moved, bandParameter(band, kFieldFrequency),
                        base[band] * std::exp2(octaves));
            }
            moved.idleTick();
        });
        spent.audio += timeOf([&] { render(*plug, noise(), move * kMoveFrames, kMoveFrames); });
    }
    return spent;
}

const bool kAdded = addFigures({
    {"Fast mode, 32 peaks, 64-frame blocks", 1.15, playingInBlocks(64), playingInBlocks(512),
     "x 512"},
    {"Fast mode, 32 peaks, 32-frame blocks", 1.4, playingInBlocks(32), playingInBlocks(512),
     "x 512"},
    {"Fast mode, every band moving every 10 ms, audio thread", 1.5,
     [] { return automatedSecond(true).audio; }, [] { return automatedSecond(false).audio; },
     "x steady"},
    {"Fast mode, every band moving every 10 ms, control thread", 1.5,
     [] { return automatedSecond(true).control; }},
});

}  // namespace
}  // namespace fenwix::bench
