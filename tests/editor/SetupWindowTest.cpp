#include <gtest/gtest.h>

#include "editor/SetupFixture.h"

namespace fenwix::test {
namespace {

constexpr std::uint32_t kSelectedFace = 0xFFFFFF;
constexpr std::uint32_t kThumb = 0x4CA0DF;

/// The close box comes after the top bar's button and the page itself.
constexpr int kCloseBox = 2;

class SetupPanel : public SetupFixture {
protected:
    bool isShown() { return panel().getParentView()->isVisible(); }

    std::vector<int> preferences() const {
        std::vector<int> values;
        for (int entry = 0; entry < store.count(); ++entry) {
            values.push_back(store.get(store.nameAt(entry)));
        }
        return values;
    }

    /// The rows of the panel that the scroll bar's thumb covers; both 0 without one.
    std::pair<int, int> thumbRows() {
        tick();
        const win32::Picture picture = window.picture();
        int top = 0;
        int bottom = 0;
        for (int y = 0; y < panel().getHeight(); ++y) {
            const POINT point = at(482, y);
            if (picture.pixels[point.y * picture.width + point.x] != kThumb) continue;
            if (top == 0) top = y;
            bottom = y + 1;
        }
        return {top, bottom};
    }
};

TEST_F(SetupPanel, OpensAndClosesByItsButtonAndItsCloseBoxAndKeepsItsPage) {
    EXPECT_TRUE(isShown());
    showPage(2);
    click(kGUISetup, kCloseBox);
    EXPECT_FALSE(isShown());
    click(kGUISetup);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(panel().getPage(), 2);
    click(kGUISetup);
    EXPECT_FALSE(isShown());
}

TEST_F(SetupPanel, CloseBoxIsInReachInTheSmallestWindowWhereThePageCoversTheButton) {
    loadChunk(R"({"settings":{"currentPage":0}})");
    tick();
    prefer("Graph Larger Dots", 1);
    EXPECT_EQ(store.get("Graph Larger Dots"), 1);
    click(kGUISetup, kCloseBox);
    EXPECT_FALSE(isShown());
}

TEST_F(SetupPanel, EveryValueOfEveryPreferenceCanBeClickedAndIsStoredAndShown) {
    ASSERT_EQ(store.count(), 42);
    for (int entry = 0; entry < store.count(); ++entry) {
        const char* name = store.nameAt(entry);
        std::vector<int> expected = preferences();
        std::optional<POINT> previous;
        for (int choice = 0; choice < store.valueCountAt(entry); ++choice) {
            const POINT face = prefer(name, choice);
            expected[entry] = choice;
            ASSERT_EQ(preferences(), expected) << name;
            EXPECT_EQ(window.pixel(face), kSelectedFace) << name;
            EXPECT_TRUE(!previous || window.pixel(*previous) != kSelectedFace) << name;
            previous = face;
        }
    }
    const std::vector<int> chosen = preferences();
    store.loadGlobals();
    EXPECT_EQ(preferences(), chosen);
}

TEST_F(SetupPanel, ClicksBesideTheButtonsChangeNothing) {
    const std::vector<int> before = preferences();
    clickAt(400, 50);
    clickAt(485, 50);
    clickAt(40, 160);
    clickAt(225, 250);
    clickAt(225, 0);
    window.click(at(225, 50), MouseButton::Right);
    showPage(kCreditsPage);
    clickAt(225, 50);
    EXPECT_EQ(preferences(), before);
}

TEST_F(SetupPanel, LongPageScrollsByItsBarAndByTheWheel) {
    EXPECT_EQ(thumbRows(), std::pair(0, 0));
    showPage(kGraphPage);
    EXPECT_EQ(thumbRows(), std::pair(37, 197));
    const win32::Picture unscrolled = window.picture();

    dragScrollBar(10);
    EXPECT_EQ(thumbRows().first, 49);
    window.moveTo(at(482, 200));
    window.wheel(at(300, 100), -30 * WHEEL_DELTA);
    EXPECT_EQ(thumbRows().first, 69);
    dragScrollBar(100);
    EXPECT_EQ(thumbRows().first, 101);

    // The rows that have left must not show among the tabs.
    const win32::Picture scrolled = window.picture();
    const auto belowTabs = static_cast<std::ptrdiff_t>(at(0, 33).y) * scrolled.width;
    EXPECT_TRUE(std::equal(scrolled.pixels.begin(), scrolled.pixels.begin() + belowTabs,
                           unscrolled.pixels.begin()));
}

TEST_F(SetupPanel, LogoOpensTheCreditsWithoutTheScrollBarOfThePageBefore) {
    showPage(kGraphPage);
    click(kGUISetup);
    click(kGUIAbout);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(panel().getPage(), kCreditsPage);
    EXPECT_EQ(thumbRows(), std::pair(0, 0));

    clickAt(0, 16);
    EXPECT_EQ(panel().getPage(), 0);
    clickAt(491, 16);
    EXPECT_EQ(panel().getPage(), kCreditsPage);
    click(kGUISetup);
    EXPECT_FALSE(isShown());
}

TEST_F(SetupPanel, DraggedPageStaysWhereItIsWhenAPreferenceChanges) {
    const POINT title = at(100, -14);
    window.drag(title, {title.x - 60, title.y + 30});
    prefer("Refresh Rate", 3);
    EXPECT_EQ(store.get("Refresh Rate"), 3);
    EXPECT_EQ(at(100, -14).x, title.x - 60);
}

TEST_F(SetupPanel, WithoutASchemaThereAreAnEmptyPageAndTheCredits) {
    store.release();
    open();
    clickAt(225, 50);
    clickAt(300, 16);
    EXPECT_EQ(panel().getPage(), 1);
}

}  // namespace
}  // namespace fenwix::test
