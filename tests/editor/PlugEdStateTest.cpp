/*
 * Loads JSON chunks into the effect and compares the settings it writes back, both for a whole
 * bank and for a single preset. The same values are checked in the open window through its width,
 * menus and graph, since a chunk has to reach all of these. Settings are compared as compact text,
 * so the order of the keys matters as well as their values.
 */
#include <gtest/gtest.h>

#include "editor/EQGraph.h"
#include "support/EditorFixture.h"

namespace fenwix::test {
namespace {

// Every value differs from its default, so a setting that failed to load would show. The keys
// stand in the order in which the effect writes them.
constexpr const char* kChangedSettings =
    R"({"currentAB":4,"lastAB":2,"currentPreset":7,"currentPage":3,)"
    R"("analyserState":true,"prePost":true,"minRange":1})";

std::string settingsOf(Plug& effect, bool isPreset = false) {
    // The state is a temporary that lasts to the end of this expression, so the member taken from
    // it is still there when it is printed.
    return jsonPrintCompact(jsonMember(effect.buildStateJson(isPreset).get(), "settings"));
}

class EditorState : public EditorFixture {
protected:
    void loadSettings(const std::string& settings, bool isPreset = false) {
        // The chunk holds nothing but settings, so programs and parameters are not given.
        loadChunk(R"({"settings":)" + settings + "}", isPreset);
    }

    std::string_view titleOf(int tag) { return control<COptionMenu>(tag).getCurrentTitle(); }
};

TEST_F(EditorState, BankHoldsEverySettingAndAPresetOnlyThoseOfTheView) {
    EXPECT_EQ(settingsOf(plug), R"({"currentAB":0,"lastAB":1,"currentPreset":0,"currentPage":5,)"
                                R"("analyserState":false,"prePost":false,"minRange":3})");
    plug.setProgram(7);
    choose(kGUIABMenu, 2);
    choose(kGUIABMenu, 4);
    // The entry is not the number that is stored: entry 4 becomes page 9.
    choose(kGUISize, 4);
    choose(kGUIMinRange, 1);
    click(kGUIAnalyser);
    EXPECT_EQ(settingsOf(plug), R"({"currentAB":4,"lastAB":2,"currentPreset":7,"currentPage":9,)"
                                R"("analyserState":true,"prePost":false,"minRange":1})");
    // A preset leaves out the slots and the program number, which belong to the bank.
    EXPECT_EQ(settingsOf(plug, true),
              R"({"currentPage":9,"analyserState":true,"prePost":false,"minRange":1})");
}

TEST_F(EditorState, OpenWindowFollowsAChunkFromTheHost) {
    loadSettings(kChangedSettings);
    tick();
    EXPECT_EQ(settingsOf(plug), kChangedSettings);
    EXPECT_EQ(window.picture().width, 721);
    EXPECT_EQ(titleOf(kGUIABMenu), "E");
    EXPECT_EQ(titleOf(kGUIPresetMenu), "008 - None");
    EXPECT_EQ(titleOf(kGUISize), "Small");
    EXPECT_EQ(titleOf(kGUIMinRange), "+6");
    EXPECT_EQ(editor.getValueByTag(kGUIAnalyser), 1.0f);
    EXPECT_TRUE(control<EQGraph>(kGUIEQGraph).isAnalyserOn());
    EXPECT_EQ(control<EQGraph>(kGUIEQGraph).getPlot().displayRange, 6);
}

TEST_F(EditorState, PresetChunkLeavesTheProgramAndTheSlotsAlone) {
    loadSettings(kChangedSettings, true);
    // Both slots and the program keep their defaults of 0, 1 and 0, while the other four values
    // come from the chunk.
    EXPECT_EQ(settingsOf(plug), R"({"currentAB":0,"lastAB":1,"currentPreset":0,"currentPage":3,)"
                                R"("analyserState":true,"prePost":true,"minRange":1})");
}

TEST_F(EditorState, ClosedEditorReportsTheLoadedSizeAtOnce) {
    editor.close();
    loadSettings(R"({"currentPage":8})");
    ERect* rect = nullptr;
    // The host may ask for the size before it opens a window, so the answer can't depend on a
    // frame and must match the one made later.
    editor.getRect(&rect);
    EXPECT_EQ(CPoint(rect->right, rect->bottom), CPoint(1300, 731));
    open();
    EXPECT_EQ(editor.getFrame()->getSize(), CRect(0, 0, 1300, 731));
}

TEST_F(EditorState, PresetMenuShowsTheNamesOfAChunkWithoutSettings) {
    loadChunk(R"({"presets":[{"name":"Kick"},{"name":"Snare"}]})");
    // Checked without a tick, so the names have to be in the menu as soon as the chunk is loaded.
    EXPECT_EQ(titleOf(kGUIPresetMenu), "001 - Kick");
    // A preset chunk renames the current program, and the second keeps its name.
    loadChunk(R"({"name":"Tom"})", true);
    EXPECT_EQ(titleOf(kGUIPresetMenu), "001 - Tom");
    EXPECT_EQ(control<COptionMenu>(kGUIPresetMenu).getEntry(1)->title, "002 - Snare");
}

TEST_F(EditorState, SettingsThatNameNothingAreIgnored) {
    loadSettings(kChangedSettings);
    for (const std::string value : {"-1", "-2147483648", "-1e99", "null", "\"2\"", "[1]", "true"}) {
        for (const std::string key :
             {"currentAB", "lastAB", "currentPreset", "currentPage", "minRange"}) {
            loadSettings("{\"" + key + "\":" + value + "}");
        }
        // The value also takes the place of the whole settings object.
        loadSettings(value);
    }
    // One past the last slot and the last program. The sizes and ranges are missing here because
    // they wrap round instead.
    loadSettings(R"({"currentAB":8,"lastAB":8,"currentPreset":20})");
    tick();
    EXPECT_EQ(settingsOf(plug), kChangedSettings);
    EXPECT_EQ(titleOf(kGUIABMenu), "E");
    EXPECT_EQ(titleOf(kGUIPresetMenu), "008 - None");
}

TEST_F(EditorState, SizesAndRangesBeyondTheLastWrapRound) {
    loadSettings(R"({"currentPage":11,"minRange":8})");
    tick();
    EXPECT_EQ(window.picture().width, 623);
    EXPECT_EQ(titleOf(kGUISize), "Tiny");
    EXPECT_EQ(titleOf(kGUIMinRange), "+12");

    // Far beyond any int, yet it still has to land on a real entry.
    loadSettings(R"({"currentPage":1e99,"minRange":1e99})");
    tick();
    EXPECT_EQ(titleOf(kGUISize), "Large");
    EXPECT_EQ(titleOf(kGUIMinRange), "+6");
}

// The state is saved on program 3 and slot 2, with slot 0 visited before. The other instance
// stands on program 9 and slot 6 with another width, so whatever the load left in place would
// show.
TEST_F(EditorState, ProjectSoundsAsItWasSavedWhateverProgramAndSlotTheInstanceWasOn) {
    host.echoes = true;
    plug.setProgram(3);
    setReal(kWidth, 25);
    choose(kGUIABMenu, 2);
    setReal(kWidth, 50);
    choose(kGUIStereoMode, StereoMode::kSide);
    choose(kGUIStereoMode, StereoMode::kSolo);
    const std::string saved = chunk();

    TestEditor other;
    other.plug.setProgram(9);
    other.choose(kGUIABMenu, 6);
    other.setReal(kWidth, 175);
    other.loadChunk(saved);
    EXPECT_EQ(other.chunk(), saved);
    EXPECT_EQ(other.real(kWidth), 50);
    EXPECT_EQ(other.control<COptionMenu>(kGUIStereoMode).getCurrentTitle(), "Side");

    // The last slot travels with the project: the right click flips back to slot 0, where the
    // width was 25.
    other.window.click(other.centreOf(kGUIABMenu), MouseButton::Right);
    EXPECT_EQ(other.real(kWidth), 25);
}

}  // namespace
}  // namespace fenwix::test
