/*
 * Opens the generic editor in a test window, works it with mouse and keys, and checks the outcome
 * in three places: the pixels, the plug's parameters and the calls its host recorded. The fixture
 * opens the editor and then empties the call list, so a test sees just the calls of its own
 * gestures. Dials and texts are reached by fixed window coordinates, which follow from cells 50
 * pixels wide and 100 high, starting at (10, 10).
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "editor/VGEditor.h"
#include "editor/generic/CText.h"
#include "editor/generic/FittedLabel.h"
#include "gui/BitmapCache.h"
#include "support/EditorFixture.h"

namespace fenwix::test {
namespace {

constexpr int kFont = 101;

// The gain is the second parameter, so its cell starts at x = 60.
constexpr POINT kGainDial{80, 40};
constexpr POINT kGainText{80, 75};
// Right of the last cell: twelve cells of 50 pixels from x = 10 end at 610.
constexpr POINT kEmptySpace{700, 300};

class GenericEditor : public testing::Test, public FreshHost {
protected:
    GenericEditor() {
        editor.openGeneric(window.handle(), kFont);
        editor.idle();
        host.calls.clear();
    }

    // Widgets come in threes, name, dial and text, so the text is at offset 2 of its parameter's
    // three. The cast to a reference throws if another kind of widget is there.
    CText& gainText() { return dynamic_cast<CText&>(*editor.getControl(3 * kGain + 2)); }

    // Idles first, so that a change made just before is drawn by the time the pixel is read.
    bool isLit(POINT point) {
        editor.idle();
        return (window.pixel(point) & 0xFF) > 100;
    }

    TestWindow window{760, 472};
    Plug plug{RecordingHost::callback, nullptr};
    VGEditor& editor = *new VGEditor(&plug);
};

TEST_F(GenericEditor, GivesEachParameterANameADialAndATextTwelveToARow) {
    ASSERT_EQ(editor.getControlCount(), 3 * kNumParams);
    const std::pair<const char*, CRect> thirteenth[] = {{"CParamName", {10, 110, 50, 120}},
                                                        {"CLineDial", {10, 120, 50, 160}},
                                                        {"CText", {10, 170, 50, 180}}};
    // The thirteenth parameter has index 12 and is the first of the second row: its cell starts at
    // x = 10 again and at y = 10 + 100 = 110.
    int index = 3 * 12;
    for (const auto& [className, rect] : thirteenth) {
        const CControl& widget = *editor.getControl(index++);
        EXPECT_EQ(widget.getTag(), 12);
        EXPECT_EQ(widget.getViewSize(), rect);
        EXPECT_EQ(widget.getValue(), plug.getParameter(12));
        EXPECT_TRUE(widget.newCopy()->isTypeOf(className));
    }
}

TEST_F(GenericEditor, DialPointsFromLowerLeftOverTheTopToLowerRight) {
    // All three spots lie about 11 pixels from the dial's centre at (80, 40), where the hand
    // passes at the values 0, 0.5 and 1. Just the one that belongs to the current value may be
    // lit.
    const POINT spots[] = {{72, 48}, {80, 29}, {88, 48}};
    for (int position = 0; position < 3; ++position) {
        plug.setParameter(kGain, 0.5f * position);
        for (int spot = 0; spot < 3; ++spot) {
            EXPECT_EQ(isLit(spots[spot]), spot == position) << position << ", " << spot;
        }
    }
    EXPECT_TRUE(isLit({80, 22})) << "the top of the scale";
    EXPECT_FALSE(isLit({80, 58})) << "the gap in the scale";
}

TEST_F(GenericEditor, DialSetsItsParameterAndResetsToTheValueItOpenedWith) {
    // The drag goes 40 pixels up, as y grows downwards. By the next test 0.25 is worth 18 dB, so
    // 7.20 dB is a step of 0.1, from 0.5 to 0.6.
    window.drag(kGainDial, {kGainDial.x, kGainDial.y - 40});
    EXPECT_EQ(gainText().getText(), "7.20 dB");

    const HeldKeys control{VK_CONTROL};
    window.click(kGainDial);
    EXPECT_EQ(plug.getParameter(kGain), 0.5f);
}

TEST_F(GenericEditor, ReturnAppliesTheTypedValueAsOneUndoStep) {
    window.click(kGainText);
    window.type("0.75\n");
    EXPECT_EQ(gainText().getText(), "18.00 dB");
    EXPECT_EQ(host.calls.front(), HostCall::begin(kGain));
    EXPECT_EQ(host.calls.back(), HostCall::end(kGain));

    plug.undo();
    EXPECT_EQ(plug.getParameter(kGain), 0.5f);
    // Nothing is left after a single undo, so the typed value made one step and not several.
    EXPECT_FALSE(plug.canUndo());
}

TEST_F(GenericEditor, AbandonedEntryChangesNothingAndStillEndsItsEdit) {
    // Closing comes last, because the loop does not open the editor again.
    const std::function<void()> waysOut[] = {
        [&] { window.click(kEmptySpace); },
        [&] { window.key(VK_ESCAPE); },
        [&] { editor.close(); },
    };
    for (const auto& leave : waysOut) {
        host.calls.clear();
        window.click(kGainText);
        window.type("0.9");
        // A second click inside the text must neither end the entry nor begin another edit, or the
        // host would see more than one begin and one end.
        window.click(kGainText);
        leave();
        EXPECT_THAT(host.calls, testing::ElementsAre(HostCall::begin(kGain), HostCall::end(kGain)));
        // After close there is no frame and so no text to look up; the first half of the condition
        // keeps gainText from being called then.
        EXPECT_TRUE(!editor.getFrame() || gainText().getText() == "0.00 dB");
    }
    EXPECT_FALSE(plug.canUndo());
}

TEST_F(GenericEditor, LabelsLoseTheirEndAndThenAFinalPoint) {
    const BitmapFont font(getCachedBitmap(kFont));
    const auto pixelsOf = [&](std::string_view text) {
        // Wide enough for "1234." but not for "1234.5", so cutting the end leaves a final point,
        // which has to go as well.
        OffscreenBitmap surface(font.getStringWidth("1234.") + 1, 10);
        drawFittedLabel(text, font, surface);
        return std::vector(surface.pixel(0, 0), surface.pixel(surface.columns() - 1, 9));
    };
    EXPECT_EQ(pixelsOf("1234.56"), pixelsOf("1234"));
    EXPECT_EQ(pixelsOf("12."), pixelsOf("12"));
    // Guards against the equalities above holding merely because nothing was drawn.
    EXPECT_NE(pixelsOf("1234"), pixelsOf("123"));
}

TEST_F(GenericEditor, WithoutAFontOnlyTheDialsShow) {
    editor.openGeneric(window.handle(), 0);
    EXPECT_TRUE(isLit({80, 29}));
    // Row 13 crosses the name and row 73 the text of the gain's cell, over its full width.
    for (int x = 60; x < 100; ++x) EXPECT_FALSE(isLit({x, 13}) || isLit({x, 73})) << x;
}

}  // namespace
}  // namespace fenwix::test
