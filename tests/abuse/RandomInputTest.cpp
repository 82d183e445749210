/*
 * Lets a random user work the editor while a host automates, renders, reloads state and closes
 * windows in between. Each step is one act of the user, perhaps one interruption, and then a look
 * at the host's recorded calls, which feed a ledger of touched controls. Whenever the user lets go
 * or the editor closes, no touch may remain. The run counts events, not steps, since one act can
 * cause several events or none.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "abuse/HostileAudio.h"
#include "abuse/RandomUser.h"
#include "abuse/TouchLedger.h"
#include "core/SettingsStore.h"
#include "support/TemporaryFolder.h"
#include "win32/FileChooser.h"

namespace fenwix::test {
namespace {

constexpr int kUsualEvents = 6000;

/// A random user at the editor, with a host that does its own things between the user's.
class RandomInput : public EditorFixture {
protected:
    void step() {
        user.act();
        if (chance.oneIn(3)) chance.makeOneOf(interruptions);
        // Looks at the calls since the last step. This has to come before takeFrom, which clears
        // the list. A NaN fails the range check too, since it compares false with both ends.
        for (const HostCall& call : host.callsOf(kHostAutomate)) {
            if (!isParameter(call.index)) continue;
            ASSERT_TRUE(call.value >= 0 && call.value <= 1) << call;
        }
        touches.takeFrom(host);
    }

    void expectAtRest() {
        // Releases recorded since the last step must be entered first, or the check would report
        // controls that are already free.
        touches.takeFrom(host);
        touches.expectAllReleased();
        EXPECT_FALSE(plug.isAutoListening());
        EXPECT_TRUE(win32::isCursorVisible());
    }

    void letGo() {
        user.letGo();
        tick();
        expectAtRest();
    }

    void reopen() {
        // Closes without letGo, so a drag or an open entry may be cut off here. The user may then
        // act once with no editor there.
        editor.close();
        expectAtRest();
        if (chance.oneIn(4)) user.act();
        open();
    }

    /// Now and then a stored number is one that the preference does not have.
    void shufflePreferences() {
        SettingsStore& store = *settingsStore();
        for (int left = 8; left > 0; --left) {
            const int entry = chance.below(store.count());
            // The eight draws may hit the same entry twice, in which case the later number stands.
            store.set(store.nameAt(entry), chance.indexOrStray(store.valueCountAt(entry)));
        }
        plug.applyPreferences();
    }

    /// The parameters of the band in hand are the likeliest to upset a gesture.
    void automate() {
        const int selected = control<EQGraph>(kGUIEQGraph).getSelectedBand();
        const int band = selected == kNoBand ? chance.below(kNumBands) : selected;
        // Four candidates, all drawn whether used or not: a field of the chosen band, any
        // parameter twice, and either one from before the bands or the gain.
        const int index =
            chance.among({bandParameter(band, chance.below(kFieldsPerBand)),
                          chance.below(kNumParams), chance.below(kNumParams),
                          chance.oneIn(4) ? chance.below(kFirstBandParameter) : kGain});
        // Both ends of the range are listed by name, as a random real would hardly ever hit them.
        plug.setParameter(index, chance.among({0.0f, 1.0f, static_cast<float>(chance.real(0, 1))}));
    }

    void changeSampleRate() {
        plug.setSampleRate(static_cast<float>(randomSampleRate(chance)));
        plug.resume();
    }

    /// The host goes on working while a dialog is up, and may even close the editor.
    std::optional<std::filesystem::path> answerDialog() {
        // Runs inside the call that opened the dialog, so that code has to cope with an editor
        // that was closed and opened again before it gets its answer.
        ++dialogs;
        if (chance.oneIn(2)) tick();
        if (chance.oneIn(4)) {
            editor.close();
            open();
        }
        if (chance.oneIn(4)) return std::nullopt;
        // One.fnx is listed twice to make it likelier that a file written earlier is met again.
        // The last path lies in a folder that nothing here creates.
        return folder.path() / chance.among({"One.fnx", "One.fnx", "Two.fnx", "absent/Three.fnx"});
    }

    // The members below depend on this order: the user and the audio seed draw from chance, so it
    // has to come first.
    Chance chance{chosenSeed()};
    RandomUser user{*this, chance};
    TouchLedger touches;
    HostileAudio audio{chance.bits(), 2, [this](float** inputs, float** outputs, int frames) {
                           plug.processReplacing(inputs, outputs, frames);
                       }};
    std::string savedState = chunk();

    TemporaryFolder folder;
    int dialogs = 0;
    win32::FileChooser chooser{[this](const win32::FileRequest&) { return answerDialog(); }};

    const std::vector<Move> interruptions{
        {80, [this] { tick(); }},
        {5, [this] { window.wait(std::chrono::seconds(chance.between(1, 6))); }},
        {50, [this] { automate(); }},
        {15, [this] { audio.renderBlock(); }},
        {20, [this] { letGo(); }},
        {6, [this] { win32::switchTo(chance.oneIn(2) ? nullptr : window.handle()); }},
        {6, [this] { shufflePreferences(); }},
        {3, [this] { reopen(); }},
        {2, [this] { savedState = chunk(); }},
        {2, [this] { loadChunk(savedState); }},
        {1, [this] { plug.setProgram(chance.below(3)); }},
        {1, [this] { changeSampleRate(); }},
        {2, [this] { host.echoes = !host.echoes; }},
    };
};

TEST_F(RandomInput, EveryGestureEndsWhateverComesBetween) {
    const int events = chosenSteps(kUsualEvents);
    shufflePreferences();
    while (user.eventCount() < events) {
        // The first half runs without garbage audio: of 6000 events, it starts after 3000. The
        // call is repeated on every later step.
        if (user.eventCount() > events / 2) audio.startSendingGarbage();
        step();
        ASSERT_FALSE(HasFailure()) << "seed " << chosenSeed() << ", event " << user.eventCount();
    }
    letGo();

    std::cout << user.eventCount() << " events, " << touches.touchCount() << " touches, " << dialogs
              << " dialogs; presses:";
    for (const auto& [kind, count] : user.hits()) std::cout << ' ' << kind << ' ' << count << ';';
    std::cout << '\n';

    // A user who no longer finds the controls would prove nothing.
    if (events < kUsualEvents) return;
    for (const char* kind : {"handle", "tooltip field", "overview", "menu", "entry", "top bar",
                             "console", "preset box", "setup page"}) {
        EXPECT_TRUE(user.hits().contains(kind)) << "no press landed on: " << kind;
    }
}

}  // namespace
}  // namespace fenwix::test
