/*
 * Tests COptionMenu in a live frame and MenuLayout on its own. The fixture keeps the menu outside
 * the view tree and lets an Owner view pass presses on to it, so a click on the control opens a
 * panel that becomes the frame's focus view. To find rows on screen, the tests compute the same
 * layout again from the entries and the control's place. Choices are read from the log, highlights
 * and ticks from pixels.
 */
#include <functional>
#include <limits>

#include "FrameFixture.h"
#include "vstgui/COptionMenu.h"
#include "vstgui/MenuLayout.h"

namespace fenwix::test {
namespace {

constexpr std::uint32_t kAccent = 0x4CA0DF;
constexpr std::uint32_t kPanel = 0x1E2126;

std::vector<CMenuItem> numberedEntries(int count) {
    return std::vector<CMenuItem>(static_cast<std::size_t>(count),
                                  {"020 - Twenty-three characters"});
}

class OptionMenu : public FrameFixture {
protected:
    static constexpr POINT kOnControl{60, 45};

    /// As the graph's menus are, this one is attached but in no container.
    OptionMenu() {
        // Entries, page and menu are declared below, but members are initialised before this body
        // runs.
        for (const CMenuItem& entry : entries) menu->addEntry(entry.title);
        menu->attached(page);
        page->addView(std::make_unique<Owner>(menu->getViewSize(), menu));
    }

    struct Owner : CView {
        Owner(const CRect& size, std::unique_ptr<COptionMenu>& menu) : CView(size), menu(menu) {}
        CMouseEventResult onMouseDown(CPoint where, int buttons) override {
            lastButtons = buttons;
            return menu->onMouseDown(where, buttons);
        }
        // Refers to the owning pointer and not to the menu, so it does not keep the menu alive,
        // and a press needs the pointer to be set.
        std::unique_ptr<COptionMenu>& menu;
        int lastButtons = 0;
    };

    CRect row(std::size_t index) const {
        // The control in window coordinates: 10, 10 to 70, 26 in a page at 40, 30 gives 50, 40 to
        // 110, 56. It has to change along with page and menu.
        return MenuLayout(entries, {50, 40, 110, 56}, frame->getSize()).rows[index];
    }

    POINT on(std::size_t index) const { return {row(index).right - 3, row(index).centre().y}; }

    /// Which entries show ink where the tick goes, as "x..x".
    std::string ticks() {
        std::string marks;
        // Leaves out 3, the separator, so the fourth mark belongs to entry 4.
        for (const std::size_t index : {0u, 1u, 2u, 4u}) {
            const POINT foot{row(index).left + 8, row(index).centre().y + 2};
            // Compares with the background of the same row, since a highlighted row has another
            // colour than the rest of the panel.
            marks += shownAt(foot) != shownAt(on(index)) ? 'x' : '.';
        }
        return marks;
    }

    const std::vector<CMenuItem> entries{{"Stereo"}, {"Mid"}, {"Side"}, {"-"}, {"Solo"}};
    CViewContainer* page = add<CViewContainer>({40, 30, 140, 60});
    std::unique_ptr<COptionMenu> menu = std::make_unique<COptionMenu>(
        CRect(10, 10, 70, 26), &log, 7, nullptr, nullptr, kCheckStyle);
};

TEST_F(OptionMenu, TwoClicksChooseTheEntryThatLightsUpUnderThePointer) {
    window.click(kOnControl);
    EXPECT_EQ(frame->getFocusView(), menu.get());
    window.moveTo(on(4));
    EXPECT_EQ(window.pixel(on(4)), kAccent);
    EXPECT_EQ(window.pixel(on(0)), kPanel);

    // Entry 3 is the separator, so this click neither chooses nor closes. It still counts as an
    // index, which is why Solo is reported as 4.
    window.click(on(3));
    EXPECT_TRUE(menu->isOpen());
    window.click(on(4));
    EXPECT_EQ(log.take(), "begin 7, 7=4, end 7");
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(window.pixel(on(4)), 0u);
}

TEST_F(OptionMenu, DraggingOntoAnEntryChoosesItEvenIfItIsTheCurrentOne) {
    window.drag(kOnControl, on(0), MouseButton::Right);
    EXPECT_EQ(log.take(), "begin 7, 7=0, end 7");
}

TEST_F(OptionMenu, KeysSkipSeparatorsAndTheHostGetsTheKeyboardBack) {
    SetFocus(window.handle());
    // Each case starts at the entry that the one before it chose. From 0, three Downs visit 1, 2
    // and 4, past the separator. From 4, one Down wraps round to 0. End and Up go to 4 and then 2.
    const struct {
        std::vector<int> keys;
        const char* choice;
    } cases[] = {{{VK_DOWN, VK_DOWN, VK_DOWN}, "7=4"},
                 {{VK_DOWN}, "7=0"},
                 {{VK_END, VK_UP}, "7=2"},
                 {{VK_HOME, VK_RIGHT, VK_LEFT}, "7=0"}};
    for (const auto& [keys, choice] : cases) {
        window.click(kOnControl);
        for (const int key : keys) window.key(key);
        window.key(VK_RETURN);
        EXPECT_EQ(log.take(), std::string("begin 7, ") + choice + ", end 7");
        EXPECT_EQ(GetFocus(), window.handle());
    }
}

TEST_F(OptionMenu, EveryOtherWayOutChoosesNothingAndLeavesNoTrace) {
    // Worked out once, before one of the ways out changes the size of the frame that the layout
    // depends on.
    const POINT onPanel = on(1);
    const std::function<void()> waysOut[] = {
        [&] { window.key(VK_ESCAPE); },
        [&] {
            window.click({300, 200});
        },
        [&] { window.click(kOnControl); },
        [&] {
            window.drag(onPanel, {300, 200});
        },
        [&] { SetFocus(window.handle()); },
        [&] { frame->setSize(kWidth - 1, kHeight); },
        [&] { menu.reset(); },
    };
    // Every pass opens the menu again through Owner, so the way that resets the menu pointer has
    // to be the last.
    for (const auto& leave : waysOut) {
        window.click(kOnControl);
        window.moveTo(onPanel);
        ASSERT_EQ(window.pixel(onPanel), kAccent);
        leave();
        EXPECT_EQ(frame->getFocusView(), nullptr);
        EXPECT_EQ(window.pixel(onPanel), 0u);
        EXPECT_EQ(log.take(), "");
    }
}

TEST_F(OptionMenu, MayOutliveTheFrameThatItWasOpenIn) {
    window.click(kOnControl);
    // Takes page and its Owner along, while the menu lives on in the fixture.
    frame.reset();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(menu->getFrame(), nullptr);
    EXPECT_EQ(log.take(), "");
}

TEST_F(OptionMenu, MenuThatOpensUnderThePointerIsNotChosenFromByThatClick) {
    // Makes 14 entries, with which the panel covers the control itself, as the assertion below
    // confirms.
    for (int i = 0; i < 9; ++i) menu->addEntry("More");
    window.press(kOnControl);
    ASSERT_TRUE(frame->getModalView()->getViewSize().contains({kOnControl.x, kOnControl.y}));
    // One pixel of movement does not turn the click into a drag, so the release chooses nothing.
    window.moveTo({kOnControl.x + 1, kOnControl.y + 1});
    window.release();
    EXPECT_TRUE(menu->isOpen());
}

TEST_F(OptionMenu, DoubleClickOnAnEntryIsNoDoubleClickOnTheViewBeneath) {
    auto* beneath = add<Owner>(row(1), menu);
    window.click(kOnControl);
    // The first click chooses the entry and closes the menu, so the second press lands on the view
    // beneath. That view must see a plain left button without a double-click flag.
    window.doubleClick(on(1));
    EXPECT_EQ(beneath->lastButtons, kLButton);
}

TEST_F(OptionMenu, StyleDecidesWhichEntriesAreTicked) {
    menu->setValue(1);
    menu->checkEntry(0, true);
    // Clears the tick on entry 0, so the multiple style shows entries 2 and 4. The single check
    // style ignores these ticks and marks the entry of the value, 1.
    menu->checkEntryAlone(2);
    menu->checkEntry(4, true);
    for (const auto& [style, expected] :
         {std::pair{0, "...."}, {kCheckStyle, ".x.."}, {kMultipleCheckStyle, "..xx"}}) {
        menu->setStyle(style);
        window.click(kOnControl);
        EXPECT_EQ(ticks(), expected);
        window.key(VK_ESCAPE);
    }
}

TEST_F(OptionMenu, ValueThatNamesNoEntryHasNoTitleAndRefillingKeepsThePlace) {
    // With five entries, 5 is the first index past the end. The last two values fit no int, so
    // they have to be ruled out before any conversion.
    for (const float value : {-1.0f, 5.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        menu->setValue(value);
        EXPECT_EQ(menu->getCurrentTitle(), "");
    }
    menu->setValue(1);
    menu->removeAllEntry();
    menu->addEntry("Second");
    // Inserted at 0, it moves Second to index 1, which the value still names after the refill.
    menu->addEntry("First", 0);
    EXPECT_EQ(menu->getCurrentTitle(), "Second");
}

TEST(MenuPlacement, EveryEntryCanBeReachedWithinTheSmallestWindow) {
    const CRect window(0, 0, 522, 293);
    for (const int count : {1, 6, 14, 15, 20, 100}) {
        // At the last two corners the control itself sticks out of the window, as 500 + 172 is
        // more than 522, yet the panel must stay inside.
        for (const CPoint corner : {CPoint(0, 0), {150, 28}, {500, 140}, {510, 285}}) {
            const MenuLayout layout(numberedEntries(count), CRect::fromSize(corner, 172, 18),
                                    window);
            EXPECT_EQ(layout.panel.intersection(window), layout.panel) << count;
            for (int index = 0; index < count; ++index) {
                const CRect& row = layout.rows[static_cast<std::size_t>(index)];
                EXPECT_EQ(row.intersection(layout.panel), row);
                EXPECT_EQ(layout.entryAt(row.centre()), index);
            }
        }
    }
}

TEST(MenuPlacement, OpensBelowItsControlOrElseAbove) {
    const CRect window(0, 0, 522, 293);
    EXPECT_EQ(MenuLayout(numberedEntries(6), {50, 20, 90, 32}, window).panel.top, 32);
    // Only 293 - 262 = 31 pixels are left below this control, so the panel ends at the control's
    // top edge.
    EXPECT_EQ(MenuLayout(numberedEntries(6), {50, 250, 90, 262}, window).panel.bottom, 250);
}

}  // namespace
}  // namespace fenwix::test
