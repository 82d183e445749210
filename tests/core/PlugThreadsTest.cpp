/*
 * Keeps audio rendering on one thread while the test's own thread edits, undoes, loads and
 * switches, then checks what was heard. AudioThread renders from its construction to its
 * destruction and notes any non-finite sample on the left channel. The test waits on its block
 * counter in the middle of each edit, so that rendering and changes really overlap. A chunk taken
 * at the start is loaded last, so the final output must equal the input.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include "Effects.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;

using EqualiserThreads = EqualiserTest;

/// Renders noise on a thread of its own until it goes, and watches what comes out.
class AudioThread {
public:
    explicit AudioThread(Plug& plug)
        : thread([this, &plug](const std::stop_token& stop) {
              const Stereo input = noise(kBlockFrames);
              while (!stop.stop_requested()) {
                  const Stereo output = render(plug, input);
                  const auto isFinite = [](float sample) { return std::isfinite(sample); };
                  if (!std::ranges::all_of(output.left, isFinite)) spoilt = true;
                  blocks.fetch_add(1, std::memory_order_relaxed);
              }
          }) {}

    /// The counter is relaxed, so that waiting on it hides no race from the sanitizer.
    void awaitBlock() const {
        // Returns when the counter has moved on from its value at entry. The block counted may
        // have begun before the call, so this proves only that one finished meanwhile.
        const int seen = blocks.load(std::memory_order_relaxed);
        while (blocks.load(std::memory_order_relaxed) == seen) std::this_thread::yield();
    }

    bool outputWasFinite() const { return !spoilt; }

private:
    static constexpr int kBlockFrames = 333;

    std::atomic<int> blocks = 0;
    std::atomic<bool> spoilt = false;
    // Declared last on purpose: the counters exist before the thread starts, and the jthread stops
    // and joins before they are destroyed.
    std::jthread thread;
};

TEST_F(EqualiserThreads, EverythingMayChangeWhileAudioRuns) {
    constexpr int kRounds = 20;
    constexpr int kEditsPerRound = 12;
    constexpr int kEditedBands = 3;

    host.echoes = true;
    const auto plug = makePlug();
    const std::string flat = chunkOf(*plug);
    plug->setAutoListenEnabled(true);
    std::minstd_rand random;
    std::uniform_real_distribution<float> value;
    {
        const AudioThread audio(*plug);
        for (int round = 0; round < kRounds; ++round) {
            switchOnBand(*plug, round % kEditedBands, kTypePeak, 1000, 6);
            for (int edit = 0; edit < kEditsPerRound; ++edit) {
                // Bands count from zero, so the bound is field 0 of the fourth band, and random
                // edits stay below it.
                const int index = static_cast<int>(random() % bandParameter(kEditedBands, 0));
                plug->beginEdit(index);
                plug->setParameterAutomated(index, value(random));
                clock.run(10ms);
                // Waits between beginEdit and endEdit, so that a block finishes while the edit is
                // still open.
                audio.awaitBlock();
                plug->endEdit(index);
            }
            plug->undo();
            plug->setProgram(round % 3);
            plug->switchABSlot(round % 2);
            loadChunk(*plug, chunkOf(*plug));
            plug->setBypass(round % 4 == 0);
            plug->setMeterPrePost(round % 2 == 0);
            if (round % 5 == 0) plug->resume();

            double left[64];
            double right[64];
            plug->getAnalyserSnapshot(left, right, 64);
            EXPECT_TRUE(std::isfinite(plug->getMeterLevel(round % 2)));
            plug->setClipFlag(!plug->getClipFlag());
        }
        loadChunk(*plug, flat);
        EXPECT_TRUE(audio.outputWasFinite());
    }

    // The last change must have arrived, whatever the two threads were doing at that moment.
    render(*plug, noise(16384));
    // The long render before this one lets the loaded state settle. The comparison needs noise(64)
    // to give the same samples at each call.
    EXPECT_THAT(render(*plug, noise(64)).left,
                testing::Pointwise(testing::FloatNear(1e-6f), noise(64).left));
}

}  // namespace
}  // namespace fenwix::test
