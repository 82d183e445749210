/*
 * Nests pages, fades, tiled strips and highlight sheets in the test window and checks what they
 * show, which clicks reach their children and where widgets take their background from. A page is
 * steered through its value: it shows itself and its children at its own number and otherwise
 * gives way. Most tests put a text or a button on the page as a probe, since its log entries prove
 * whether input got through. Child positions are relative to the parent, whereas pixels and
 * pointer positions are relative to the window.
 */
#include "WidgetFixture.h"
#include "gui/BackgroundGrab.h"
#include "gui/CEQText.h"
#include "gui/CMovieButton3.h"
#include "gui/iControlWrapper.h"
#include "gui/nCGViewContainer.h"
#include "gui/nDraggablePage.h"
#include "gui/nFaded.h"
#include "gui/nHighlightSheet.h"
#include "gui/nPageSelect.h"
#include "gui/nTiled.h"

namespace fenwix::test {
namespace {

class Pages : public WidgetFixture {
protected:
    CEQText* addText(CViewContainer& parent, const CRect& size) {
        return add<CEQText>(parent, size, &editor, kTag, font(), &editor, 0, 0,
                            CEQText::Mode::NumberAndUnit);
    }
};

TEST_F(Pages, ShowAndTakeInputOnlyAtTheirNumber) {
    auto* page = add<nPage>(*frame, CRect(10, 10, 110, 60), 7, 2, grid(1, 1, 100, 50));
    addText(*page, {0, 0, 50, 12});
    iControlWrapper wrapper(*page);
    EXPECT_EQ(wrapper.getTag(), 7);

    // 2.5 shows that the number must match exactly and is not rounded. Showing the page twice
    // proves that hiding can be undone.
    for (const float value : {0.0f, 2.0f, 2.5f, 2.0f, 1.0f}) {
        SCOPED_TRACE(value);
        wrapper.setValue(value);
        const bool shown = value == 2;
        // This point is on the page but outside the text, so it shows the page's own image, or the
        // black frame when hidden.
        EXPECT_EQ(pixel(100, 50), shown ? cellColour(0, 0) : 0);
        EXPECT_EQ(page->hitTest({20, 15}), shown);
        window.click({20, 15});
        EXPECT_EQ(editor.takeLog(), shown ? "begin 3, end 3" : "");
        window.wheel({20, 15}, WHEEL_DELTA);
        EXPECT_EQ(editor.takeLog().empty(), !shown);
    }
}

TEST_F(Pages, HidingOneInMidDragStillEndsTheDrag) {
    auto* page = add<nPage>(*frame, CRect(0, 0, 100, 50), 7, 0);
    addText(*page, {0, 0, 50, 12});

    window.press({5, 5});
    // The text holds the mouse at this moment. It must still see the release, or its edit would
    // stay open and the cursor hidden.
    page->setValue(1);
    window.release();
    EXPECT_EQ(editor.takeLog(), "begin 3, end 3");
    EXPECT_TRUE(win32::isCursorVisible());
}

TEST_F(Pages, SelectorReportsItsValueOnlyWhenReleasedOnIt) {
    add<nPageSelect>(*frame, CRect(10, 10, 30, 30), &editor, kTag, 2)->setValue(5);

    // The right edge is exclusive, so x = 30 is the first column outside and the old value 5 is
    // reported. The second drag leaves and ends at (10, 10), the first pixel inside, which gives
    // 2.
    window.drag({15, 15}, {30, 15});
    EXPECT_EQ(editor.takeLog(), "3=5");

    window.press({15, 15});
    window.moveTo({60, 60});
    window.moveTo({10, 10});
    window.release();
    EXPECT_EQ(editor.takeLog(), "3=2");
}

TEST_F(Pages, DraggablePageStaysInsideTheFrameAndLeavesClicksToItsControls) {
    auto* page = add<nDraggablePage>(*frame, 0, 7, CRect(50, 50, 150, 100), grid(1, 1, 100, 50));
    add<CMovieButton3>(*page, kTag, CRect(0, 0, 20, 20), &editor, nullptr);

    // Starts on the button, so the button gets the click and the page stays where it is.
    window.drag({55, 55}, {60, 60});
    EXPECT_EQ(editor.takeLog(), "begin 3, 3=1, end 3");
    EXPECT_EQ(extentOf(cellColour(0, 0)), CRect(50, 50, 150, 100));

    // The pointer moves by (195, 155), which would put the corner at (245, 205); the frame of 300
    // x 240 holds it at (200, 190).
    window.drag({100, 80}, {295, 235}, MouseButton::Right);
    EXPECT_EQ(extentOf(cellColour(0, 0)), CRect(200, 190, 300, 240));

    // Moves by (-290, -100): the left edge would be -90 and is held at 0, while the top goes from
    // 190 to 90.
    window.drag({290, 230}, {0, 130});
    EXPECT_EQ(extentOf(cellColour(0, 0)), CRect(0, 90, 100, 140));

    // Hidden in mid-drag, it must not stick to the pointer when it comes back.
    window.press({50, 130});
    // The page is hidden when the release arrives, so hiding itself has to end the drag.
    page->setValue(1);
    window.release();
    page->setValue(0);
    window.moveTo({60, 120});
    EXPECT_EQ(extentOf(cellColour(0, 0)), CRect(0, 90, 100, 140));
}

TEST_F(Pages, FadeIsMadeAnewForEverySizeAndItsWidgetsGrabItAgain) {
    auto* fade = add<nFaded>(*frame, CRect(0, 0, 100, 77), 7);
    // The text's corner is at (10, 29) in the window, two levels below the fade, so that pixel
    // tells whether the grab reaches past the page without an image.
    addText(*add<nPage>(*fade, CRect(10, 20, 90, 70), 8, 0), {0, 9, 70, 21});
    // Grey starts at 0x3A, or 58, and reaches black 19 rows above the bottom. At height 77 that is
    // one step a row, so row 29 has 29, or 0x1D. At height 135 it takes 116 rows and row 29 has
    // 43.5, cut to 0x2B.
    EXPECT_EQ(pixel(0, 0), 0x3A3A3Au);
    EXPECT_EQ(pixel(0, 57), 0x010101u);
    EXPECT_EQ(pixel(0, 58), 0u);
    EXPECT_EQ(pixel(10, 29), 0x1D1D1Du);

    iControlWrapper(*fade).setViewSize({0, 0, 100, 135});
    EXPECT_EQ(pixel(0, 29), 0x2B2B2Bu);
    EXPECT_EQ(pixel(10, 29), 0x2B2B2Bu);

    // At height 19 no rows are left for the gradient, so even the first is black.
    fade->setViewSize({0, 0, 100, 19});
    EXPECT_EQ(pixel(0, 0), 0u);
}

TEST_F(Pages, GrabTakesTheNearestBackgroundOfItsKindAndStaysWithinIt) {
    CDIB* blank = grid(4, 4, 10, 10);
    auto* outer = add<nPage>(*frame, CRect(5, 5, 200, 200), 7, 0, blank);
    auto* inner = add<nPage>(*outer, CRect(10, 20, 150, 150), 8, 0, getCachedBitmap(901));
    const CView* view = add<CView>(*inner, CRect(20, 10, 40, 30));

    EXPECT_EQ(copyParentBackground(*view, nullptr, BitmapKind::Any), getCachedBitmap(901));
    // The search begins at the parent: the image of inner itself does not count, and outer has
    // none of this kind.
    EXPECT_EQ(copyParentBackground(*inner, nullptr, BitmapKind::Resource), nullptr);

    // The view lies at (30, 30) on outer, whose image is 40 x 40, so just 10 x 10 pixels can be
    // taken. Pixel (9, 9) comes from (39, 39), and (10, 10) stays black.
    CDIB grabbed(20, 20);
    EXPECT_EQ(copyParentBackground(*view, &grabbed, BitmapKind::Blank), blank);
    EXPECT_EQ(grabbed.colourAt(9, 9), blank->colourAt(39, 39));
    EXPECT_EQ(grabbed.colourAt(10, 10), Rgb{});

    // With the console hidden, the strip that its widgets grab from has no width.
    auto* strip = add<nFaded>(*frame, CRect(250, 0, 250, 200), 9);
    copyParentBackground(*add<CView>(*strip, CRect(5, 5, 25, 25)), &grabbed, BitmapKind::Blank);
    EXPECT_EQ(grabbed.colourAt(9, 9), blank->colourAt(39, 39));
}

TEST_F(Pages, OwnBackgroundLetsAWidgetBlendIntoAnImage) {
    auto* page = add<nPage>(*frame, CRect(0, 0, 152, 25), 7, 0, getCachedBitmap(901));
    const std::uint32_t image = pixel(80, 10);
    // On a black pixel the last check could not tell the image from an empty background.
    ASSERT_NE(image, 0u);

    addText(*add<nCGViewContainer>(*page, CRect(70, 5, 150, 25), false), {10, 5, 80, 17});
    frame->invalid();
    EXPECT_EQ(pixel(80, 10), image);
}

TEST_F(Pages, HighlightSheetLightsUpForItsBand) {
    auto* page = add<nPage>(*frame, CRect(0, 0, 200, 200), 7, 0, grid(1, 9, 200, 20));
    auto* sheet = add<nHighlightSheet>(*page, CRect(0, 100, 80, 140), 8, 1, 4, grid(2, 2, 80, 20));
    addText(*sheet, {5, 22, 75, 34});
    // The unlit sheet lets the page through: row 101 of the window lies in the page's cell 5, row
    // 122 in cell 6. Lit, it shows the second column of its own image, and the number turns from
    // grey to white without moving.
    EXPECT_EQ(pixel(1, 101), cellColour(0, 5));
    EXPECT_EQ(pixel(5, 122), cellColour(0, 6));
    const CRect number = extentOf(0x888888);
    EXPECT_FALSE(number.isEmpty());

    sheet->setValue(4);
    EXPECT_EQ(pixel(1, 101), cellColour(1, 0));
    EXPECT_EQ(pixel(5, 122), cellColour(1, 1));
    EXPECT_EQ(extentOf(0xFFFFFF), number);

    // This corner of the sheet is outside the text, yet the text answers the click.
    window.click({1, 101});
    EXPECT_EQ(editor.takeLog(), "begin 3, end 3");
}

TEST_F(Pages, TiledStripRepeatsUpToItsEdgeAndSwallowsClicks) {
    add<CMovieButton3>(*frame, kTag, CRect(10, 10, 30, 20), &editor, nullptr);
    // The image is 20 wide and the strip 45, so it is drawn twice whole and once for 5 columns.
    // The last piece holds the first colour alone, which is why that reaches 55 and the second
    // ends at 50.
    add<nTiled>(*frame, CRect(10, 10, 55, 20), 7, grid(2, 1, 10, 10));
    add<nTiled>(*frame, CRect(10, 30, 55, 40), 7, getCachedBitmap(12345));

    EXPECT_EQ(extentOf(cellColour(0, 0)), CRect(10, 10, 55, 20));
    EXPECT_EQ(extentOf(cellColour(1, 0)), CRect(20, 10, 50, 20));
    // The button lies below the strip, which was added later and so gets the click.
    window.click({15, 15});
    EXPECT_EQ(editor.takeLog(), "");
}

TEST_F(Pages, FrameOffersClicksToTheHostFirst) {
    add<CMovieButton3>(*frame, kTag, CRect(10, 10, 30, 30), &editor, nullptr);
    editor.tagUnderPointer = kTag;

    // The host is asked before the button acts. When it takes the click, the button neither
    // changes nor begins an edit.
    window.click({15, 15});
    EXPECT_EQ(editor.takeLog(), "clicked 3, begin 3, 3=1, end 3");

    editor.hostTakesClicks = true;
    window.click({15, 15});
    EXPECT_EQ(editor.takeLog(), "clicked 3");
}

}  // namespace
}  // namespace fenwix::test
