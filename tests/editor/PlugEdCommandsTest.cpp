/*
 * Sends clicks, typed text and control reports to the editor, then checks the effect's parameters,
 * the titles and ticks of the menus and the calls that reach the host. Values go both ways:
 * `choose`, `click` and `type` start in the window, while `setReal` plays the part of the host's
 * automation. The host echoes what it is sent, so a command also has to survive its own value
 * coming back.
 */
#include <gmock/gmock.h>

#include <vector>

#include "editor/EQGraph.h"
#include "support/EditorFixture.h"

namespace fenwix::test {
namespace {

using testing::ElementsAre;

class Commands : public EditorFixture {
protected:
    Commands() { host.echoes = true; }

    /// A report from a control that the layout does not have.
    void report(int tag, float value) {
        // The control exists just for this call and belongs to no window. It carries a tag and a
        // value straight into the editor's dispatch by tag.
        CControl sender({}, nullptr, tag);
        sender.setValue(value);
        editor.valueChanged(&sender);
    }

    // The double click opens the text for typing, and the line end commits it.
    void type(int tag, const std::string& text) {
        window.doubleClick(centreOf(tag));
        window.type(text + "\n");
    }

    /// Adds a value text for a parameter to the window.
    void addField(const std::string& tagName) {
        editor.buildFromXml("<ui><CEQText x=20 y=60 width=70 height=14 tag=" + tagName + "/></ui>");
    }

    void switchToNotes(int tag) {
        // The keys are let go when this function returns, so the typing that follows is not taken
        // with Ctrl and Shift held.
        const HeldKeys keys{VK_CONTROL, VK_SHIFT};
        window.click(centreOf(tag));
    }

    void showPresetBox() {
        click(kGUIPresetPage);
        tick(2);
    }

    COptionMenu& menu(int tag) { return control<COptionMenu>(tag); }

    std::vector<std::string> stereoTicks() {
        std::vector<std::string> ticked;
        // `getEntry` gives null past the last entry, which ends the loop.
        for (int at = 0; const CMenuItem* entry = menu(kGUIStereoMode).getEntry(at); ++at) {
            if (entry->checked) ticked.push_back(entry->title);
        }
        return ticked;
    }
};

TEST_F(Commands, UndoAndRedoStepOnceForEachClick) {
    type(kWidth, "150");
    type(kWidth, "50");
    std::vector<float> widths;
    for (const int button : {kGUIUndo, kGUIUndo, kGUIUndo, kGUIRedo, kGUIRedo}) {
        click(button);
        widths.push_back(real(kWidth));
    }
    // From 100 the widths typed were 150 and 50. Two undos give 150 and 100, the third finds
    // nothing left and stays at 100, and the redos give 150 and 50.
    EXPECT_THAT(widths, ElementsAre(150, 100, 100, 150, 50));
    EXPECT_EQ(host.openGestures(), 0);
}

TEST_F(Commands, TypedNumberIsInTheParametersUnitAndNoNumberIsItsDefault) {
    const int frequency = bandParameter(0, kFieldFrequency);
    addField("kBand1Frequency");
    // In 1k5 the k takes the place of the decimal point. Numbers beyond the range stop at its
    // ends, 10 and 22000 Hz, while text without a number gives the default of 80.
    const std::pair<const char*, float> entries[] = {
        {"1k5", 1500}, {"0", 10}, {"abc", 80}, {"1e99", 22000}, {" ", 80}};
    for (const auto& [text, hertz] : entries) {
        type(frequency, text);
        EXPECT_NEAR(real(frequency), hertz, hertz * 1e-5f) << text;
    }
}

TEST_F(Commands, TypedNoteSetsAFrequencyAndAnUnreadableOneChangesNothing) {
    const int frequency = bandParameter(0, kFieldFrequency);
    addField("kBand1Frequency");
    switchToNotes(frequency);
    type(frequency, "a4");
    EXPECT_NEAR(real(frequency), 440, 0.01);
    EXPECT_EQ(control<CEQText>(frequency).getText(), "A4+0");

    // H is no note name here, so both the frequency and the text shown stay at A4.
    type(frequency, "H4");
    EXPECT_NEAR(real(frequency), 440, 0.01);
    EXPECT_EQ(control<CEQText>(frequency).getText(), "A4+0");
}

TEST_F(Commands, UnitOfAGainIsNeverReadAsANote) {
    const int gain = bandParameter(0, kFieldGain);
    addField("kBand1Gain");
    switchToNotes(gain);
    // The d of the unit is also a note letter. Even after the switch to notes, the text must be
    // read as the number -3.
    type(gain, "-3 dB");
    EXPECT_NEAR(real(gain), -3, 1e-4);
}

TEST_F(Commands, BandMenusEntriesBecomeChannelsAndTypes) {
    const int channels = bandParameter(31, kFieldChannels);
    const int bandType = bandParameter(31, kFieldType);
    std::vector<float> chosen;
    for (const float entry : {1, 2, 0}) {
        report(channels, entry);
        chosen.push_back(real(channels));
    }
    for (const float entry : {5, 4, 3, 2, 1, 0}) {
        report(bandType, entry);
        chosen.push_back(real(bandType));
    }
    // Channel entries 1 and 2 are stored as they are, and entry 0 becomes 3. Type entries are
    // stored one higher, so entry 5 becomes 6 and entry 0 becomes 1.
    EXPECT_THAT(chosen, ElementsAre(1, 2, 3, 6, 5, 4, 3, 2, 1));
}

TEST_F(Commands, EachSlotKeepsItsOwnSettingsAndARightClickFlipsBetweenTheLastTwo) {
    for (int slot = 0; slot < kNumABSlots; ++slot) {
        choose(kGUIABMenu, slot);
        ASSERT_EQ(plug.getABSlot(), slot);
        // Checked before the slot gets its own width, so a value that leaked from the slot before,
        // such as 25 from slot 1, would show.
        EXPECT_EQ(real(kWidth), 100);
        setReal(kWidth, 25.0f * slot);
    }
    // Makes 0 and 2 the last two slots, so the right clicks go to 0, 2 and 0 again.
    choose(kGUIABMenu, 0);
    choose(kGUIABMenu, 2);
    for (const int slot : {0, 2, 0}) {
        window.click(centreOf(kGUIABMenu), MouseButton::Right);
        EXPECT_EQ(plug.getABSlot(), slot);
        EXPECT_EQ(menu(kGUIABMenu).getCurrentIndex(), slot);
        EXPECT_EQ(real(kWidth), 25 * slot);
    }
}

TEST_F(Commands, CopyToFillsAnotherSlotWhichThenStaysSelected) {
    setReal(kWidth, 50);
    choose(kGUICopyTo, 3);
    EXPECT_EQ(plug.getABSlot(), 0);

    // The copy carries the A/B parameter's value for the first slot, which the host sends back.
    choose(kGUIABMenu, 3);
    EXPECT_EQ(plug.getABSlot(), 3);
    EXPECT_EQ(real(kWidth), 50);
}

TEST_F(Commands, MenusFollowTheHostsAutomation) {
    setReal(kABBank, 5);
    setReal(kMode, 1);
    // The menus take up the host's values at the next tick. Slot 5 is F, since A is 0.
    tick();
    EXPECT_EQ(menu(kGUIABMenu).getCurrentTitle(), "F");
    EXPECT_EQ(menu(kGUIProcessMode).getCurrentTitle(), "Linear");

    choose(kGUIProcessMode, 0);
    EXPECT_EQ(host.callsOf(kHostAutomate).back(), HostCall::automate(kMode, 0.0f));
}

TEST_F(Commands, StereoViewIsHeardAloneOnlyWhileSoloIsTicked) {
    EXPECT_THAT(stereoTicks(), ElementsAre("Stereo"));
    choose(kGUIStereoMode, StereoMode::kMid);
    // Choosing a view changes what is shown, and the sound stays in stereo until Solo is ticked.
    EXPECT_EQ(real(kOpMode), 0);

    choose(kGUIStereoMode, StereoMode::kSolo);
    EXPECT_EQ(real(kOpMode), 1);
    EXPECT_EQ(menu(kGUIStereoMode).getCurrentTitle(), "Mid");

    // Solo stays remembered through the stereo view, although nothing is soloed there. Choosing
    // Side next therefore sets the mode to 2 at once.
    choose(kGUIStereoMode, StereoMode::kStereo);
    EXPECT_EQ(real(kOpMode), 0);
    choose(kGUIStereoMode, StereoMode::kSide);
    EXPECT_EQ(real(kOpMode), 2);
    EXPECT_THAT(stereoTicks(), ElementsAre("Side", "Solo"));

    choose(kGUIStereoMode, StereoMode::kSolo);
    EXPECT_EQ(real(kOpMode), 0);
    EXPECT_THAT(stereoTicks(), ElementsAre("Side"));

    // The view also decides the channels of a new band: made while Side is showing, it gets the
    // second channel.
    window.doubleClick({400, 150});
    EXPECT_EQ(real(bandParameter(0, kFieldChannels)), kChannelsSecond);
}

TEST_F(Commands, SoloThatComesFromTheHostShowsInTheMenuAndCanBeSwitchedOffThere) {
    editor.close();
    setReal(kOpMode, 4);
    open();
    // The host's value stays 4 and is not rewritten as the 2 that the menu itself uses for Side.
    EXPECT_EQ(real(kOpMode), 4);
    EXPECT_EQ(menu(kGUIStereoMode).getCurrentTitle(), "Side");
    EXPECT_THAT(stereoTicks(), ElementsAre("Side", "Solo"));

    setReal(kOpMode, 0);
    EXPECT_THAT(stereoTicks(), ElementsAre("Side"));
    // The editor has to notice that the host switched solo on. Otherwise this choice would tick
    // Solo instead of clearing it.
    setReal(kOpMode, 1);
    choose(kGUIStereoMode, StereoMode::kSolo);
    EXPECT_EQ(real(kOpMode), 0);
}

TEST_F(Commands, PresetsAreChosenFromTheMenuOrSteppedThroughUpToEitherEnd) {
    showPresetBox();
    setReal(kWidth, 50);
    // Clears the call made by setting the width, so the count covers the button alone.
    host.calls.clear();
    click(kGUIPresetPrev);
    EXPECT_EQ(host.count(kHostAutomate), 0);

    choose(kGUIPresetMenu, 18);
    EXPECT_EQ(real(kWidth), 100);
    click(kGUIPresetNext);
    click(kGUIPresetNext);
    EXPECT_EQ(menu(kGUIPresetMenu).getCurrentTitle(), "020 - None");
    // One past the last program is ignored, as is the second step forward above, which starts from
    // the last one.
    plug.setProgram(kNumPrograms);
    EXPECT_EQ(menu(kGUIPresetMenu).getCurrentTitle(), "020 - None");

    choose(kGUIPresetMenu, 1);
    click(kGUIPresetPrev);
    EXPECT_EQ(plug.getProgram(), 0);
    EXPECT_EQ(real(kWidth), 50);
}

TEST_F(Commands, RightClickRenamesTheCurrentPresetOnReturnOnly) {
    showPresetBox();
    click(kGUIPresetNext);
    window.click(centreOf(kGUIPresetMenu), MouseButton::Right);
    window.type("Lead vocal, second chorus, take 4\n");
    window.click(centreOf(kGUIPresetMenu), MouseButton::Right);
    window.type("Mistake");
    window.key(VK_ESCAPE);

    // The name is cut to its first 23 characters, and Escape drops the second edit.
    EXPECT_EQ(menu(kGUIPresetMenu).getCurrentTitle(), "002 - Lead vocal, second chor");
    EXPECT_EQ(menu(kGUIPresetMenu).getEntry(0)->title, "001 - None");
}

TEST_F(Commands, RangeMenuAndAnalyserButtonReachTheGraph) {
    const auto& graph = control<EQGraph>(kGUIEQGraph);
    choose(kGUIMinRange, 5);
    EXPECT_EQ(graph.getPlot().displayRange, 36);
    click(kGUIAnalyser);
    EXPECT_TRUE(graph.isAnalyserOn());
    click(kGUIAnalyser);
    EXPECT_FALSE(graph.isAnalyserOn());
}

TEST_F(Commands, MeterTapAndClipResetReachTheEffect) {
    setReal(kGain, 12);
    // Taps the level ahead of the gain: the meter reads the input's 0.5, while +12 dB takes the
    // output to about 1.99 and sets the clip flag.
    report(kGUIMeterPrePost, 1);
    std::vector<float> samples[] = {std::vector(4096, 0.5f), std::vector(4096, 0.5f)};
    float* buffers[] = {samples[0].data(), samples[1].data()};
    plug.processReplacing(buffers, buffers, 4096);
    EXPECT_NEAR(plug.getMeterLevel(0), 0.5, 0.001);

    ASSERT_TRUE(plug.getClipFlag());
    report(kGUIClip, 1);
    EXPECT_FALSE(plug.getClipFlag());
}

}  // namespace
}  // namespace fenwix::test
