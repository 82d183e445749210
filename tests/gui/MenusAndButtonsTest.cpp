/*
 * Drives the menus and push buttons with simulated mouse and keyboard input, then compares what
 * the editor was told and what the window shows. Images come from grid, whose cells each have a
 * colour of their own, so finding a colour tells which column and row is on show. takeLog also
 * empties the log, so each expectation covers the gestures since the previous one. A value given
 * through setValue leaves no entry there, while a user's edit appears as begin, value and end.
 */
#include <cmath>

#include "WidgetFixture.h"
#include "gui/CBandButton.h"
#include "gui/CMovieButton4.h"
#include "gui/CPresetMenu.h"
#include "gui/CopyToMenu.h"
#include "gui/MenuEntries.h"
#include "gui/SOptionMenu.h"
#include "gui/TOptionMenu.h"
#include "gui/nFaded.h"

namespace fenwix::test {
namespace {

// Measures 30 x 20, the cell size of most grids here, so a cell that is drawn whole has exactly
// this extent.
constexpr CRect kPlace(10, 10, 40, 30);
constexpr POINT kOnIt{12, 12};
// Differs from kTag, which is 3 in the logs, so an entry shows which of a widget's two tags was
// reported.
constexpr int kAltTag = 9;

using Menus = WidgetFixture;
using Buttons = WidgetFixture;

/// An effect of which only the programs matter.
class NamedPrograms : public AudioEffectX {
public:
    // The base is initialised before names, so the count is taken while programNames still holds
    // its strings; moving first would report no programs.
    explicit NamedPrograms(std::vector<std::string> programNames)
        : AudioEffectX(nullptr, static_cast<int>(programNames.size()), 0),
          names(std::move(programNames)) {}

    bool getProgramNameIndexed(int, int index, char* text) const override {
        // copy returns the number of characters written, which is the place for the terminator.
        // The limit keeps one byte of the buffer for it. The index is not checked and must name an
        // existing program.
        text[names[index].copy(text, kVstTextCapacity - 1)] = '\0';
        return true;
    }

private:
    std::vector<std::string> names;
};

TEST_F(Menus, LayoutTextIsSplitAtEachBackslashN) {
    // In the raw strings the separator is two characters, a backslash and an n; a real line feed,
    // as in the second case, does not split. Empty text still gives one empty entry. In the last
    // case 300 characters are cut to 255, and the separator at the end opens an empty second
    // entry.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"(Tiny\nSmall\n-\nHuge)", {"Tiny", "Small", "-", "Huge"}},
        {"one\nline", {"one\nline"}},
        {"", {""}},
        {std::string(300, 'x') + R"(\n)", {std::string(255, 'x'), ""}},
    };
    for (const auto& [text, expected] : cases) {
        COptionMenu menu(kPlace, nullptr, 0);
        fillOptionMenu(text.c_str(), &menu);
        std::vector<std::string> titles;
        for (int i = 0; i < menu.getNbEntries(); ++i) titles.push_back(menu.getEntry(i)->title);
        EXPECT_EQ(titles, expected);
    }
}

TEST_F(Menus, ImageMenuShowsItsEntryAndItsOpenLook) {
    // The row of the image follows the value and the second column is the open look: value 1 shows
    // cell (0, 1), and (1, 1) while open. Down and Return then choose entry 2. With -1 as
    // alternative tag a right click opens the menu.
    auto* menu = add<SOptionMenu>(*frame, kPlace, &editor, kTag, grid(2, 3, 30, 20), -1);
    fillOptionMenu(R"(A\nB\nC)", menu);
    menu->setValue(1);
    EXPECT_EQ(extentOf(cellColour(0, 1)), kPlace);

    window.click(kOnIt, MouseButton::Right);
    EXPECT_EQ(pixel(12, 12), cellColour(1, 1));

    window.key(VK_DOWN);
    window.key(VK_RETURN);
    EXPECT_EQ(editor.takeLog(), "begin 3, 3=2, end 3");
    EXPECT_EQ(extentOf(cellColour(0, 2)), kPlace);
}

TEST_F(Menus, RightClickReportsTheAlternativeTagInsteadOfOpening) {
    auto* menu = add<SOptionMenu>(*frame, kPlace, &editor, kTag, grid(1, 2, 30, 20), kAltTag);
    fillOptionMenu(R"(A\nB)", menu);
    menu->setValue(1);

    window.click(kOnIt, MouseButton::Right);
    // The alternative tag carries the menu's present value, 1, and comes without begin and end.
    EXPECT_EQ(editor.takeLog(), "9=1");
    EXPECT_FALSE(menu->isOpen());

    // An image without a second column has no open look.
    window.click(kOnIt);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(pixel(12, 12), cellColour(0, 1));
}

TEST_F(Menus, CopyMenuLooksTheSameWhateverWasChosen) {
    auto* menu = add<CopyToMenu>(*frame, kPlace, &editor, kTag, grid(2, 2, 30, 20));
    fillOptionMenu(R"(A\nB)", menu);
    menu->setValue(1);
    // Value 1 would be row 1 in an SOptionMenu; here the row stays 0 and the column alone changes
    // on opening.
    EXPECT_EQ(pixel(12, 12), cellColour(0, 0));
    window.click(kOnIt);
    EXPECT_EQ(pixel(12, 12), cellColour(1, 0));
}

TEST_F(Menus, TextMenuDrawsItsTitleOverTheFadeWhereverItGoes) {
    auto* fade = add<nFaded>(*frame, CRect(0, 0, 100, 135), 7);
    auto* menu = add<TOptionMenu>(*fade, &editor, CRect(10, 10, 46, 22), kTag, font());
    fillOptionMenu(R"(Digital\nLinear)", menu);
    EXPECT_EQ(extentOf(0x999999), inkOf("Digital", {10, 10}));

    menu->setValue(1);
    menu->setViewSize({10, 60, 46, 72});
    EXPECT_EQ(extentOf(0x999999), inkOf("Linear", {10, 60}));
    // Column 45 is the last inside the menu and 46 the first outside. They match if the menu took
    // its background afresh from its new place; the fade differs from row to row, so a stale copy
    // would show.
    EXPECT_EQ(pixel(45, 71), pixel(46, 71));
}

TEST_F(Menus, ValueThatNamesNoEntryDrawsNothing) {
    // Each menu is filled while the caller's pointer still owns it; after the move the frame does,
    // and the returned plain pointer is for use during the test.
    const auto addFilled = [&](auto menu) -> COptionMenu* {
        fillOptionMenu(R"(A\nB)", menu.get());
        return frame->addView(std::move(menu));
    };
    // The places do not overlap, and each menu draws in an ink of its own. The 30 x 60 cell holds
    // three frames of 20 rows, so value 2 would find a picture although there are just two
    // entries.
    COptionMenu* menus[] = {
        addFilled(std::make_unique<SOptionMenu>(kPlace, &editor, kTag, grid(1, 1, 30, 60), 0)),
        addFilled(std::make_unique<TOptionMenu>(&editor, CRect(0, 50, 40, 62), kTag, font())),
        addFilled(
            std::make_unique<CPresetMenu>(kTag, CRect(0, 70, 90, 88), &editor, font(), nullptr)),
    };
    for (const float value : {1.0f, 2.0f, -1.0f, 1e30f, NAN}) {
        for (COptionMenu* menu : menus) menu->setValue(value);
        for (const std::uint32_t ink : {cellColour(0, 0), 0x999999u, 0xC0C0C0u}) {
            // Value 1 names entry B and must show all three inks. For NAN the comparison with 1 is
            // unequal too, so it counts among the values that draw nothing.
            EXPECT_EQ(extentOf(ink).isEmpty(), value != 1) << value;
        }
    }
}

TEST_F(Menus, PresetTitleIsCutToFitButRenamedWhole) {
    auto* menu =
        add<CPresetMenu>(*frame, kTag, CRect(10, 10, 90, 28), &editor, font(), grid(1, 1, 80, 18));
    fillPresetMenu(menu, NamedPrograms({"None", "808 Kick - long and low"}));
    menu->setValue(1);
    // The number counts from one and has three digits, so value 1 becomes 002.
    EXPECT_EQ(menu->getCurrentTitle(), "002 - 808 Kick - long and low");

    const CRect ink = extentOf(0xC0C0C0);
    EXPECT_EQ(ink.top, 15);
    EXPECT_LE(ink.width(), 80);
    EXPECT_GT(ink.width(), 70);
    EXPECT_EQ(pixel(50, 12), cellColour(0, 0));

    // A right click edits the name without its number. End puts the caret behind "low", so typing
    // "er" gives "lower". The reported control is a text edit with tag 519, which is why the new
    // name arrives in reportedText and the value is 0.
    window.click(kOnIt, MouseButton::Right);
    window.key(VK_END);
    window.type("er\n");
    EXPECT_EQ(editor.takeLog(), "begin 519, 519=0, end 519");
    EXPECT_EQ(editor.reportedText, "808 Kick - long and lower");

    window.click(kOnIt, MouseButton::Right);
    window.type("never mind");
    window.key(VK_ESCAPE);
    // Escape closes the edit that the right click began, but reports no value.
    EXPECT_EQ(editor.takeLog(), "begin 519, end 519");
    EXPECT_EQ(extentOf(0xC0C0C0), ink);

    window.click(kOnIt);
    EXPECT_TRUE(menu->isOpen());
}

TEST_F(Buttons, HeldButtonCanBeDraggedOffAndBackOn) {
    auto* button = add<CMovieButton3>(*frame, kTag, kPlace, &editor, grid(1, 2, 30, 20));
    window.drag(kOnIt, {200, 200});
    // Leaving the button takes the value back to 0 within the same edit, so the second part starts
    // from an unpressed button.
    EXPECT_EQ(editor.takeLog(), "begin 3, 3=1, 3=0, end 3");

    window.press(kOnIt);
    window.moveTo({200, 200});
    window.moveTo(kOnIt);
    window.release();
    EXPECT_EQ(extentOf(cellColour(0, 1)), kPlace);
    EXPECT_EQ(button->onMouseDown({12, 12}, kLButton | kApple), kMouseEventNotImplemented);
}

TEST_F(Buttons, ConsoleButtonTogglesOnThePressAlone) {
    add<CMovieButton4>(*frame, kTag, kPlace, &editor, grid(1, 2, 30, 20));
    window.press(kOnIt);
    EXPECT_EQ(editor.takeLog(), "begin 3, 3=1, end 3");
    // Neither leaving, releasing nor a right click may add to the log or undo the toggle.
    window.moveTo({200, 200});
    window.release();
    window.click(kOnIt, MouseButton::Right);
    EXPECT_EQ(editor.takeLog(), "");
    EXPECT_EQ(extentOf(cellColour(0, 1)), kPlace);
}

TEST_F(Buttons, BandButtonHandsRightAndControlClicksToItsSecondButton) {
    add<CBandButton>(*frame, kTag, kPlace, kAltTag, &editor, 1, grid(2, 4, 30, 20));
    // The column stays 1 throughout. The row is 1 while the main button is off and 0 while it is
    // on, plus 2 while the second is on: off and on gives 3, on and on gives 2.
    EXPECT_EQ(extentOf(cellColour(1, 1)), kPlace);

    window.click(kOnIt, MouseButton::Right);
    EXPECT_EQ(editor.takeLog(), "begin 9, 9=1, end 9");
    EXPECT_EQ(extentOf(cellColour(1, 3)), kPlace);

    window.click(kOnIt);
    EXPECT_EQ(editor.takeLog(), "begin 3, 3=1, end 3");
    EXPECT_EQ(extentOf(cellColour(1, 2)), kPlace);

    {
        // Control is up again before the pointer moves, yet the edit stays with the second button
        // to its end. Dragging off restores its 1, after the press had made it 0.
        const HeldKeys control{VK_CONTROL};
        window.press(kOnIt);
    }
    EXPECT_EQ(extentOf(cellColour(1, 0)), kPlace);
    window.moveTo({200, 200});
    window.release();
    EXPECT_EQ(editor.takeLog(), "begin 9, 9=0, 9=1, end 9");
}

}  // namespace
}  // namespace fenwix::test
