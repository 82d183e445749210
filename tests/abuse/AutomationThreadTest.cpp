#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "abuse/Chance.h"
#include "abuse/TouchLedger.h"
#include "core/ParameterIds.h"
#include "protools/hosting/AutomationThread.h"
#include "support/HostedPlugIn.h"
#include "support/TestWindow.h"

namespace fenwix::test {
namespace {

using protools::ControlChange;
using protools::PlugInInstance;
using namespace std::chrono_literals;

// A thread sanitizer slows the plug-in down by much more than an address sanitizer.
#ifdef FENWIX_THREAD_SANITIZED
constexpr int kUsualSteps = 2000;
#else
constexpr int kUsualSteps = 20000;
#endif

constexpr int kBlockFrames = 512;
constexpr int kMostChangesPerBlock = 6;
constexpr std::size_t kBanksKept = 4;

// Places in the top bar, from its right-hand end, and in the preset box, from its left.
constexpr int kTopBarButtons = 362;
constexpr int kPresetPageButton = 26;
constexpr int kUndoButton = 66;
constexpr int kConsoleWidth = 101;
constexpr int kPresetBoxWidth = 295;
constexpr int kPresetPrevious = 25;
constexpr int kPresetNext = 220;
constexpr int kPresetButtonsY = 39;
constexpr int kTopBarY = 12;

constexpr int controlOf(int parameter) {
    return parameter + 1;
}

/// Renders noise on a thread of its own, as many blocks as the UI thread has let pass, so that the
/// three threads keep pace with one another.
class Playback {
public:
    explicit Playback(PlugInInstance& instance)
        : audio([this, &instance](const std::stop_token& stop) {
              float* buffers[] = {left.data(), right.data()};
              for (int block = 0; awaitTurn(block, stop); ++block) {
                  EXPECT_TRUE(instance.render(buffers, buffers, kBlockFrames));
                  rendered.store(block + 1, std::memory_order_relaxed);
              }
          }) {}

    void allowBlock() { allowed.fetch_add(1, std::memory_order_relaxed); }

    /// Returns once another block has been rendered, or when asked to stop.
    void awaitBlock(const std::stop_token& stop) const {
        const int seen = blockCount();
        while (blockCount() == seen && !stop.stop_requested()) std::this_thread::yield();
    }

    int blockCount() const { return rendered.load(std::memory_order_relaxed); }

private:
    /// The counters are relaxed, so that waiting on them hides no race from the sanitizer.
    bool awaitTurn(int block, const std::stop_token& stop) const {
        while (allowed.load(std::memory_order_relaxed) <= block) {
            if (stop.stop_requested()) return false;
            std::this_thread::yield();
        }
        return !stop.stop_requested();
    }

    std::vector<float> left = noise(1, kBlockFrames)[0];
    std::vector<float> right = left;
    std::atomic<int> allowed = 0;
    std::atomic<int> rendered = 0;
    std::jthread audio;
};

/// The host's UI thread, which works the editor and the state while the transport plays.
class UiThread {
public:
    UiThread(PlugInInstance& instance, Chance& chance) : instance(instance), chance(chance) {}

    ~UiThread() { instance.closeEditor(); }

    void act() { chance.makeOneOf(moves); }

private:
    std::vector<Move> makeMoves() {
        // Loading a state, a program or a slot tells the editor of every parameter, which costs
        // far more than the rest.
        return {
            {1, [this] { openEditor(); }},
            {1, [this] { closeEditor(); }},
            {1, [this] { resize(); }},
            {1, [this] { saveBank(); }},
            {1, [this] { loadBank(); }},
            {1, [this] { stepProgram(); }},
            {1, [this] { switchSlot(); }},
            {2, [this] { editGraph(); }},
            {3, [this] { clickTopBar(kUndoButton); }},
            {10, [this] { pointAtGraph(); }},
            {8, [this] { passTime(); }},
        };
    }

    void openEditor() {
        if (isOpen) return;
        instance.openEditor(window.handle());
        isOpen = true;
        // The preset box, whose buttons load programs, slides out and stays out when reopened.
        if (!presetBoxShown) clickTopBar(kPresetPageButton);
        presetBoxShown = true;
    }

    void closeEditor() {
        instance.closeEditor();
        isOpen = false;
    }

    /// Each of the sizes, always with the console.
    void resize() {
        const int layout = 2 * chance.below(5) + 1;
        instance.setChunk(instance.stateChunkID(),
                          R"({"settings": {"currentPage": )" + std::to_string(layout) + "}}");
    }

    void saveBank() {
        if (banks.size() == kBanksKept) banks.erase(banks.begin());
        banks.push_back(instance.chunk(instance.stateChunkID()));
    }

    void loadBank() {
        if (!banks.empty()) instance.setChunk(instance.stateChunkID(), chance.among(banks));
    }

    void stepProgram() {
        if (!isOpen) return;
        const int graphWidth = instance.editorRect().right - kConsoleWidth;
        const int x =
            (graphWidth - kPresetBoxWidth) / 2 + (chance.oneIn(2) ? kPresetNext : kPresetPrevious);
        window.click({x, kPresetButtonsY});
    }

    /// The host's own A/B control, which it moves on this thread.
    void switchSlot() {
        const int control = controlOf(kABBank);
        instance.setValue(control, instance.toValue(control, chance.below(kNumABSlots)));
    }

    /// A double click makes a band or takes one away: either is an undo step.
    void editGraph() {
        if (!isOpen) return;
        const HostRect size = instance.editorRect();
        window.doubleClick({chance.between(20, size.right - kConsoleWidth - 20),
                            chance.between(60, size.bottom - 20)});
    }

    /// The graph follows the pointer with a tooltip.
    void pointAtGraph() {
        if (!isOpen) return;
        const HostRect size = instance.editorRect();
        window.moveTo({chance.below(size.right - kConsoleWidth), chance.between(25, size.bottom)});
    }

    void clickTopBar(int fromLeft) {
        if (isOpen)
            window.click({instance.editorRect().right - kTopBarButtons + fromLeft, kTopBarY});
    }

    void passTime() {
        clock.run(std::chrono::milliseconds(chance.between(1, 40)));
        instance.idle();
        window.pump();
    }

    PlugInInstance& instance;
    Chance& chance;
    win32::FrozenClock clock;
    TestWindow window{1401, 731};
    std::vector<std::string> banks;
    bool isOpen = false;
    bool presetBoxShown = false;
    std::vector<Move> moves = makeMoves();
};

/// One to six changes of random parameters, A/B selector included, due after each block.
protools::AutomationThread::Lane automationLane(const Playback& playback, std::uint32_t seed) {
    return [&playback, chance = Chance(seed)](const std::stop_token& stop) mutable {
        playback.awaitBlock(stop);
        std::vector<ControlChange> changes(chance.between(1, kMostChangesPerBlock));
        for (ControlChange& change : changes) {
            change.control = chance.oneIn(200) ? controlOf(kABBank) : chance.between(2, kNumParams);
            change.value = static_cast<std::int32_t>(chance.bits());
        }
        return changes;
    };
}

TEST(AutomationThreads, EditorAndStateWorkWhileAnotherThreadAutomates) {
    SCOPED_TRACE("seed " + std::to_string(chosenSeed()));
    Chance chance(chosenSeed());
    TouchLedger touches;
    protools::PlugInLibrary library(plugInPath());
    PlugInInstance instance(library, MakeCode("RTST"), kHostedRate, &touches);
    const int steps = chosenSteps(kUsualSteps);
    int blocks = 0;
    {
        UiThread ui(instance, chance);
        Playback playback(instance);
        const protools::AutomationThread automation(instance,
                                                    automationLane(playback, chance.bits()));
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            playback.allowBlock();
            ui.act();
        }
        EXPECT_EQ(automation.refusals(), 0);
        blocks = playback.blockCount();
    }
    touches.expectAllReleased();
    std::cout << steps << " steps, " << blocks << " blocks, " << touches.touchCount()
              << " touches\n";
}

}  // namespace
}  // namespace fenwix::test
