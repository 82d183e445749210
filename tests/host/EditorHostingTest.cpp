/*
 * Opens the plug-in's editor inside a host window and works it with mouse input, then checks
 * window sizes, pixels, host reports and the sound. Insert joins a hosted plug-in to its window.
 * Three windows are nested: the host's, the adapter's and the editor's. Effects of a click or a
 * loaded layout may need refresh() to show, and settle() comes before most measurements of gain.
 * Positions are for the standard size of 901 by 450, so they do not hold after a change of layout.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "support/HostedPlugIn.h"
#include "support/TestWindow.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Places in the editor at its standard size, 901 by 450.
constexpr POINT kGainFader{819, 200};
constexpr POINT kConsoleButton{782, 12};
constexpr POINT kBypassButton{887, 12};
constexpr POINT kAboveTheAxis{480, 160};

/// An instance with a host window for its editor.
struct Insert : HostedPlugIn {
    // The origin is passed to the adapter, which may shift the editor by it.
    void open(HostPoint origin = {}) {
        instance.openEditor(window.handle(), origin);
        refresh();
    }

    // The order matters: waiting gives timers a chance, idle lets the plug-in act on what has
    // changed, and the last pump delivers messages that idle has posted.
    void refresh() {
        window.wait(100ms);
        instance.idle();
        window.pump();
    }

    // The bank holds settings but no presets. Code 0 leads to 522 by 293 and code 9 to 1401 by
    // 731.
    void chooseLayout(int code) {
        loadBank(R"({"settings": {"currentPage": )" + std::to_string(code) + "}}");
    }

    /// Where the host's window, the adapter's in it, or the editor's in that lies in the first.
    RECT placeOf(int depth) const {
        // Each step goes to the first child, so depth 0 is the host's window and depth 2 the
        // editor's.
        HWND inner = window.handle();
        while (depth-- > 0) inner = GetWindow(inner, GW_CHILD);
        RECT rect{};
        GetWindowRect(inner, &rect);
        // GetWindowRect answers in screen coordinates. Only the corner is converted, and the width
        // and height, which do not depend on the origin, are added to it.
        POINT corner{rect.left, rect.top};
        ScreenToClient(window.handle(), &corner);
        return {corner.x, corner.y, corner.x + rect.right - rect.left,
                corner.y + rect.bottom - rect.top};
    }

    void expectSize(int width, int height) const {
        for (const int depth : {0, 1, 2}) {
            EXPECT_THAT(placeOf(depth), FieldsAre(0, 0, width, height)) << depth;
        }
    }

    int controlAt(POINT point) const {
        // The start value -1 tells a call that wrote nothing from the answer 0, which means no
        // control. HostPoint takes the vertical coordinate first.
        int found = -1;
        const HostPoint where{static_cast<std::int16_t>(point.y),
                              static_cast<std::int16_t>(point.x)};
        instance.call(&PlugInRoutines::getControlAtPoint, where, &found);
        return found;
    }

    // The body runs before the members and the base are destroyed, so the editor closes while its
    // window and the plug-in still exist. Some tests have closed it already, so a second close
    // must do no harm.
    ~Insert() { instance.closeEditor(); }

    TestWindow window{1401, 731};
};

TEST(EditorHosting, WindowGrowsAndShrinksWithOneTokenEach) {
    Insert insert;
    insert.open();
    insert.expectSize(901, 450);
    // Drops what opening the editor may have sent, so that the count below is that of the click.
    insert.host.tokens.clear();

    insert.window.click(kConsoleButton);
    insert.refresh();
    insert.expectSize(800, 450);
    ASSERT_THAT(insert.host.tokens, SizeIs(1));

    const auto id = static_cast<std::uint32_t>(insert.instance.instanceID());
    // The copy fills nine words and half of the tenth. The zeros in the rest let the tenth read as
    // 38 on a little-endian machine.
    std::uint32_t words[10] = {};
    std::memcpy(words, insert.host.tokens.data(), 38);
    EXPECT_THAT(words, testing::ElementsAre(id, 0x53455456, 0x574E5253, 0x4447444E, 0x50726F63, id,
                                            0, 0, 0, 38));

    insert.chooseLayout(9);
    insert.refresh();
    insert.expectSize(1401, 731);
    EXPECT_THAT(insert.host.tokens, SizeIs(2));
}

TEST(EditorHosting, ReopensAtTheSizeItReportsWithoutAToken) {
    Insert insert;
    insert.open();
    insert.instance.closeEditor();
    EXPECT_EQ(GetWindow(insert.window.handle(), GW_CHILD), nullptr);

    insert.host.tokens.clear();
    // The layout changes while no editor is open, so the next open starts at the new size and has
    // nothing to ask of the host.
    insert.chooseLayout(0);
    insert.open();
    insert.expectSize(522, 293);
    EXPECT_THAT(insert.host.tokens, IsEmpty());
}

TEST(EditorHosting, LeavesRoomForTheHostsOwnStrip) {
    Insert insert;
    // A vertical origin of -22 moves the editor down by 22, and the host's window grows to 450 +
    // 22 = 472.
    insert.open({.v = -22, .h = 0});
    EXPECT_THAT(insert.placeOf(2), FieldsAre(0, 22, 901, 472));
    EXPECT_EQ(insert.placeOf(0).bottom, 472);

    // With a horizontal part of 1 the same -22 makes no room. The editor is still open here, so
    // opening must also work without a close before it.
    insert.open({.v = -22, .h = 1});
    EXPECT_EQ(insert.placeOf(2).top, 0);
}

TEST(EditorHosting, HostsDrawingReachesTheEditor) {
    Insert insert;
    insert.open();
    const std::uint32_t painted = insert.window.pixel(kBypassButton);
    const HWND editor = GetWindow(GetWindow(insert.window.handle(), GW_CHILD), GW_CHILD);
    const HDC context = GetDC(editor);
    const RECT everything{0, 0, 901, 450};
    // Painting over the editor from outside does not mark it dirty, so the picture comes back only
    // if drawView makes the editor draw.
    FillRect(context, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(editor, context);
    ASSERT_NE(insert.window.pixel(kBypassButton), painted);

    // The rectangle is given as top, left, bottom, right, and encloses the bypass button at 887,
    // 12.
    insert.instance.call(&PlugInRoutines::drawView, HostRect{0, 800, 25, 901});
    EXPECT_EQ(insert.window.pixel(kBypassButton), painted);
}

TEST(EditorHosting, OneInstanceGoingLeavesTheOthersEditorWorking) {
    // The optional lets the first instance be destroyed in the middle of the test while the second
    // lives on.
    std::optional<Insert> first(std::in_place);
    Insert second;
    first->open();
    second.open();
    first->window.doubleClick(kAboveTheAxis);
    EXPECT_EQ(first->get("Band1 State"), 2);
    EXPECT_THAT(second.host.reports, IsEmpty());

    second.instance.closeEditor();
    // At this point the first has the last open editor. Whatever the editors share has to be
    // usable again when the second reopens.
    first.reset();
    second.open();
    second.window.doubleClick(kAboveTheAxis);
    EXPECT_EQ(second.get("Band1 State"), 2);
}

TEST(EditorHosting, OnlyParametersAnswerAsControlsAtAPoint) {
    Insert insert;
    // Without an open editor there is nothing to hit, and the answer is 0.
    EXPECT_EQ(insert.controlAt(kGainFader), 0);
    insert.open();
    EXPECT_EQ(insert.controlAt(kGainFader), insert.control("Gain"));
    // The bypass button answers 0 even though a Bypass control exists. The last point lies outside
    // the editor.
    for (const POINT point : {kConsoleButton, kBypassButton, kAboveTheAxis, POINT{-5, 900}}) {
        EXPECT_EQ(insert.controlAt(point), 0) << point.x;
    }
}

TEST(EditorHosting, HighlightShowsOnItsControlAndGoesAgain) {
    Insert insert;
    insert.open();
    const auto pixelsWith = [&](bool on) {
        insert.instance.call(&PlugInRoutines::setControlHighlight, insert.control("Width"), on,
                             std::int16_t{0});
        insert.refresh();
        return insert.window.picture().pixels;
    };
    const auto plain = pixelsWith(false);
    const auto lit = pixelsWith(true);
    // The first difference in row order gives the top edge of the highlight. With 901 pixels to a
    // row, index 9110 would be x = 100, y = 10. If nothing differed, the result would equal the
    // size, which the assertion catches.
    const auto first = std::ranges::mismatch(plain, lit).in1 - plain.begin();
    ASSERT_LT(first, std::ssize(plain));
    const POINT corner{static_cast<LONG>(first % 901), static_cast<LONG>(first / 901)};
    // Three pixels inwards leads from the highlight's edge into the control itself.
    EXPECT_EQ(insert.controlAt({corner.x + 3, corner.y + 3}), insert.control("Width"));
    EXPECT_TRUE(pixelsWith(false) == plain);

    // Beyond the parameters lie the tags of the editor's own controls.
    for (const int stray : {0, 503, std::numeric_limits<int>::min()}) {
        insert.instance.call(&PlugInRoutines::setControlHighlight, stray, true, std::int16_t{0});
    }
    EXPECT_TRUE(pixelsWith(false) == plain);
}

TEST(EditorHosting, BandMadeAndDraggedInTheWindowIsHeardAndAutomated) {
    Insert insert;
    insert.open();
    const auto expectHeard = [&] {
        // The gain is measured at the nearest multiple of 10 Hz, so 1067 becomes 1070. The
        // tolerance allows for that small shift.
        const double hertz = std::round(insert.get("Band1 Frequency") / 10) * 10;
        insert.settle();
        EXPECT_NEAR(insert.gainAt(hertz), insert.get("Band1 Gain"), 0.1);
    };

    insert.window.doubleClick(kAboveTheAxis);
    insert.refresh();
    // The frequency axis is logarithmic, from 10 Hz at x = 0 to 24000 Hz at x = 800. At x = 480
    // that is 10 * 2400^0.6, about 1067 Hz, and at 600 about 3429 Hz.
    EXPECT_NEAR(insert.get("Band1 Frequency"), 10 * std::pow(2400, 480 / 800.0), 20);
    EXPECT_GT(insert.get("Band1 Gain"), 4);
    expectHeard();

    insert.window.drag(kAboveTheAxis, {600, 330});
    EXPECT_NEAR(insert.get("Band1 Frequency"), 10 * std::pow(2400, 600 / 800.0), 70);
    EXPECT_LT(insert.get("Band1 Gain"), -6);
    expectHeard();

    // The list covers both the double click and the drag, so it has to open with a touch, end with
    // a release and leave no gesture open.
    const auto reports = insert.host.reportsOf(insert.control("Band1 Gain"));
    ASSERT_THAT(reports, SizeIs(testing::Gt(2)));
    EXPECT_EQ(reports.front().kind, HostLog::Touch);
    EXPECT_EQ(reports.back().kind, HostLog::Release);
    EXPECT_EQ(insert.host.openGestures(), 0);
}

TEST(EditorHosting, AutoListenLastsFromTheRightButtonUntilTheEditorCloses) {
    Insert insert;
    insert.open();
    insert.window.doubleClick(kAboveTheAxis);
    insert.refresh();

    // The button is pressed and not released in this test, so closing the editor is what must end
    // the listening and the open gesture.
    insert.window.press(kAboveTheAxis, MouseButton::Right);
    insert.window.moveTo({kAboveTheAxis.x + 5, kAboveTheAxis.y});
    insert.settle();
    EXPECT_LT(insert.gainAt(50), -12);
    EXPECT_GT(insert.host.openGestures(), 0);

    insert.instance.closeEditor();
    insert.settle();
    EXPECT_NEAR(insert.gainAt(50), 0, 0.2);
    EXPECT_EQ(insert.host.openGestures(), 0);
}

TEST(EditorHosting, ClickWithTheHostsModifiersGoesToTheHost) {
    Insert insert;
    insert.open();
    // The keys count as held while this object lives, so it must be made before the click.
    const HeldKeys keys{VK_CONTROL, VK_LWIN};
    insert.window.click(kAboveTheAxis);
    EXPECT_THAT(insert.host.reports, IsEmpty());
    EXPECT_THAT(insert.window.received(),
                testing::Contains(testing::Field(&MSG::message, WM_LBUTTONDOWN)));
}

}  // namespace
}  // namespace fenwix::test
