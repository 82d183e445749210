/*
 * Places controls in a test window, works them with simulated mouse and keys, and checks both the
 * edits they report and the pixels they show. Pictures come from a map whose colours encode their
 * own coordinates, so one pixel tells which image of a strip is on display. The edits arrive in
 * the fixture's log as text: "begin 7, 7=1, end 7" is one gesture on the control with tag 7 that
 * set it to 1. Taking the log also empties it, so each check sees only what happened since the
 * last.
 */
#include <limits>

#include "FrameFixture.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CAutoAnimation.h"
#include "vstgui/CKickButton.h"
#include "vstgui/CMovieBitmap.h"
#include "vstgui/CMovieButton.h"
#include "vstgui/COnOffButton.h"
#include "vstgui/CParamDisplay.h"
#include "vstgui/CRockerSwitch.h"
#include "vstgui/CSlider.h"
#include "vstgui/CSplashScreen.h"
#include "vstgui/CSwitch.h"
#include "vstgui/CVuMeter.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;

/// A bitmap whose pixels say where they are: green is x and blue is y.
Ref<CBitmap> makeMap(int width, int height) {
    auto map = makeRef<CBitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The point (3, 42) becomes 0xFF032A. Each coordinate has eight bits, so a map may be
            // at most 256 pixels wide and high. The full red tells the map from a black
            // background.
            paint(*map, {x, y, x + 1, y + 1}, static_cast<std::uint32_t>(0xFF0000 | x << 8 | y));
        }
    }
    return map;
}

class Controls : public FrameFixture {
protected:
    static constexpr CRect kSize{100, 100, 140, 140};
    static constexpr POINT kMiddle{120, 120};

    /// Which point of the map is shown in the control's top-left corner.
    std::pair<int, int> shownCorner() {
        const std::uint32_t pixel = shownAt({kSize.left, kSize.top});
        // Without full red the pixel is not from the map, and (-1, -1) says that no image is
        // shown.
        if (pixel >> 16 != 0xFF) return {-1, -1};
        return {pixel >> 8 & 0xFF, pixel & 0xFF};
    }

    /// Five images of the control's size in either direction.
    const Ref<CBitmap> mapOwner = makeMap(200, 200);
    // A plain pointer for the constructors; mapOwner holds the bitmap and has to be declared
    // first.
    CBitmap* const map = mapOwner.get();
    // Its top-left pixel is 0xFF0000, and no other pixel of it has that colour, so tests use it to
    // find the handle's corner.
    const Ref<CBitmap> handle = makeMap(10, 10);
};

TEST_F(Controls, ValueSelectsTheImageInBothConstructorForms) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const CPoint at(3, 2);
    const struct {
        CControl* control;
        float value;
        std::pair<int, int> corner;
    } cases[] = {
        {add<COnOffButton>(kSize, &log, 1, map), 1, {0, 100}},
        {add<COnOffButton>(kSize, &log, 2, map, kHorizontal), 1, {100, 0}},
        {add<CMovieButton>(kSize, &log, 3, map, at), 1, {3, 42}},
        {add<CMovieButton>(kSize, &log, 4, 27, map), 1, {0, 27}},
        {add<CKickButton>(kSize, &log, 5, map), 1, {0, 40}},
        {add<CKickButton>(kSize, &log, 6, 27, map, at), 0, {3, 2}},
        {add<CAnimKnob>(kSize, &log, 7, map), 0.7f, {0, 120}},
        {add<CAnimKnob>(kSize, &log, 8, 3, 50, map, at), 9, {3, 102}},
        {add<CMovieBitmap>(kSize, &log, 9, map), kNaN, {0, 0}},
        {add<CMovieBitmap>(kSize, &log, 10, 11, 10, map), 0.3f, {0, 30}},
        {add<CVerticalSwitch>(kSize, &log, 11, map), 0.25f, {0, 40}},
        {add<CVerticalSwitch>(kSize, &log, 12, 3, 50, 3, map), 1, {0, 100}},
        {add<CHorizontalSwitch>(kSize, &log, 13, map, at), 1, {163, 2}},
        {add<CHorizontalSwitch>(kSize, &log, 14, 3, 50, 3, map), 0.5f, {50, 0}},
        {add<CRockerSwitch>(kSize, &log, 15, map), 0, {0, 40}},
        {add<CRockerSwitch>(kSize, &log, 16, 50, map), 1, {0, 100}},
        {add<CAnimKnob>(kSize, &log, 17, nullptr), 1, {-1, -1}},
        {add<CMovieBitmap>(kSize, &log, 18, 0, 0, map), 1, {0, 0}},
    };
    // All these controls lie on the same spot, so just one at a time may be visible, or another
    // would cover it.
    for (const auto& entry : cases) entry.control->setVisible(false);
    for (const auto& [control, value, corner] : cases) {
        control->setVisible(true);
        frame->idle();
        // With five images of 40 rows, a switch value of 0.25 selects the second image at row 40.
        // A movie button at 1 with the offset (3, 2) shows column 3 and row 40 + 2. The knob given
        // 9 stops at the last of its three images, at 100 + 2.
        control->setValue(value);
        EXPECT_EQ(shownCorner(), corner) << "tag " << control->getTag();
        control->setVisible(false);
    }
}

TEST_F(Controls, OnOffButtonTogglesAtEachLeftPress) {
    add<COnOffButton>(kSize, &log, 7, map);
    window.click(kMiddle, MouseButton::Right);
    window.doubleClick(kMiddle);
    // The right click leaves no trace, and the double click counts as two presses, each a complete
    // gesture.
    EXPECT_EQ(log.take(), "begin 7, 7=1, end 7, begin 7, 7=0, end 7");
}

TEST_F(Controls, MovieButtonIsToggledOnlyWhileThePointerIsOnIt) {
    add<CMovieButton>(kSize, &log, 7, map);
    window.press(kMiddle);
    window.moveTo({140, 140});
    // The two moves away from the middle log a single 7=0 between them, and coming back logs 7=1
    // again within the same gesture.
    window.moveTo({141, 140});
    window.moveTo(kMiddle);
    window.release();
    EXPECT_EQ(log.take(), "begin 7, 7=1, 7=0, 7=1, end 7");
}

TEST_F(Controls, KickButtonFiresOnceHoweverThePointerWanders) {
    add<CKickButton>(kSize, &log, 7, map);
    window.press(kMiddle);
    window.moveTo({0, 0});
    window.moveTo(kMiddle);
    window.release();
    // Leaving and returning adds no second pair of 1 and 0.
    EXPECT_EQ(log.take(), "begin 7, 7=1, 7=0, end 7");
}

TEST_F(Controls, SwitchesTakeThePositionUnderThePointer) {
    add<CVerticalSwitch>(kSize, &log, 7, map);
    // Five positions share 40 pixels, 8 each. A press 8 pixels down is in the second, which is
    // 1/4, and a pointer far below the control stays at the last.
    window.drag({120, 108}, {120, 290}, MouseButton::Left, 1);
    EXPECT_EQ(log.take(), "begin 7, 7=0.25, 7=1, end 7");

    add<CHorizontalSwitch>(kSize, &log, 8, 5, 40, 3, map);
    // Here three positions share the width: the middle is in the second, 0.5, and a pointer left
    // of the control gives 0.
    window.drag(kMiddle, {0, 120}, MouseButton::Left, 1);
    EXPECT_EQ(log.take(), "begin 8, 8=0.5, 8=0, end 8");
}

TEST_F(Controls, RockerSpringsBack) {
    add<CRockerSwitch>(kSize, &log, 7, map, CPoint(), kVertical);
    // The drag runs from top right to bottom left, so the signs show that the vertical position
    // decides. The release brings the value back to 0.
    window.drag({135, 105}, {105, 135}, MouseButton::Left, 1);
    EXPECT_EQ(log.take(), "begin 7, 7=-1, 7=1, 7=0, end 7");
}

TEST_F(Controls, KnobFollowsTheEditorsKnobMode) {
    auto* knob = add<CKnob>(kSize, &log, 7, nullptr, nullptr);
    const struct {
        int mode;
        POINT from;
        POINT to;
        float value;
    } cases[] = {
        {kLinearMode, kMiddle, {150, 80}, 0.3f},
        {kLinearMode, kMiddle, {120, 290}, 0},
        {kCircularMode, {120, 105}, {180, 120}, 5 / 6.0f},
    };
    // In linear mode 40 pixels upwards add 0.1 and the sideways part counts for nothing, so 0.2
    // becomes 0.3; 170 pixels down would go below zero and stop there. In circular mode the value
    // is the angle on an arc of 270 degrees that starts at the lower left: straight right is 225
    // of them, or 5/6.
    for (const auto& [mode, from, to, value] : cases) {
        log.knobMode = mode;
        knob->setValue(0.2f);
        window.drag(from, to);
        EXPECT_NEAR(knob->getValue(), value, 1e-5) << "mode " << mode;
    }
}

TEST_F(Controls, ShiftIsFineControlResetsAndTheWheelSteps) {
    auto* knob = add<CKnob>(kSize, &log, 7, nullptr, nullptr);
    {
        // With Shift the 40 pixels that otherwise add 0.1 add only 0.01.
        const HeldKeys shift{VK_SHIFT};
        window.drag(kMiddle, {120, 80}, MouseButton::Left, 1);
    }
    EXPECT_EQ(log.take(), "begin 7, 7=0.01, end 7");
    {
        // With Control the press sets 0.5 and the drag that follows changes nothing.
        const HeldKeys control{VK_CONTROL};
        window.drag(kMiddle, {120, 80});
    }
    EXPECT_EQ(log.take(), "begin 7, 7=0.5, end 7");

    knob->setWheelInc(0.4f);
    // Shift makes the step a tenth, 0.04, and the next adds the full 0.4. The third is cut off at
    // 1, and the fourth finds the knob at its end and logs nothing.
    for (const int buttons : {kShift, 0, 0, 0}) frame->onWheel({120, 120}, 1, buttons);
    EXPECT_EQ(log.take(), "begin 7, 7=0.54, end 7, begin 7, 7=0.94, end 7, begin 7, 7=1, end 7");
}

TEST_F(Controls, KnobHandleRidesRoundTheRim) {
    auto* knob = add<CKnob>(kSize, &log, 7, nullptr, handle.get());
    knob->setValue(0.5f);
    // The handle is 10 pixels wide, so its centre is at (120, 107), 13 pixels above the middle of
    // the knob. At 5/6 it is 13 pixels to the right of it.
    EXPECT_EQ(shownAt({115, 102}), 0xFF0000u);
    knob->setValue(5 / 6.0f);
    EXPECT_EQ(shownAt({128, 115}), 0xFF0000u);
}

TEST_F(Controls, SliderHandleStartsAtTheEndThatItsStyleNames) {
    const CRect size(100, 100, 210, 210);
    CBitmap* grip = handle.get();
    const struct {
        CSlider* slider;
        POINT handleCorner;
    } cases[] = {
        {add<CSlider>(size, &log, 1, 110, 190, grip, nullptr), {130, 100}},
        {add<CHorizontalSlider>(size, &log, 2, CPoint(0, 5), 110, grip, nullptr, CPoint(), kRight),
         {175, 105}},
        {add<CVerticalSlider>(size, &log, 3, CPoint(2, 0), 110, grip, nullptr), {102, 175}},
        {add<CVerticalSlider>(size, &log, 4, 100, 200, grip, nullptr, CPoint(), kTop), {100, 125}},
    };
    // The first and last sliders are given the two end positions of the handle's corner: 110 +
    // 0.25 × 80 is 130. The others are given a length that includes the handle, so 110 leaves 100
    // pixels of travel, and starting from the far end puts 0.25 at 100 + 75.
    for (const auto& [slider, corner] : cases) {
        slider->setValue(0.25f);
        EXPECT_EQ(shownAt(corner), 0xFF0000u) << "tag " << slider->getTag();
    }
}

TEST_F(Controls, SliderHandleStaysUnderThePointerAndDoesNotJumpWhenTakenHoldOf) {
    auto* slider =
        add<CVerticalSlider>({100, 100, 110, 210}, &log, 7, CPoint(), 110, handle.get(), nullptr);
    slider->setValue(0.503f);
    // One pixel of travel is 0.01. The press lands on the handle and changes nothing. The pointer
    // then overshoots the top, but the value depends on its distance from the press: 142 is 10
    // pixels above 152, which adds 0.1 to 0.503.
    window.press({105, 152});
    window.moveTo({105, 20});
    window.moveTo({105, 142});
    window.release();
    EXPECT_EQ(log.take(), "begin 7, 7=1, 7=0.603, end 7");

    // The right button drags finely: 10 pixels down take off 0.01 instead of 0.1.
    window.drag({105, 145}, {105, 155}, MouseButton::Right, 1);
    EXPECT_EQ(log.take(), "begin 7, 7=0.593, end 7");

    // A click beside the handle brings its centre to the pointer: the corner goes to 180, 20
    // pixels above the lowest position.
    window.click({105, 185});
    EXPECT_NEAR(slider->getValue(), 0.2f, 0.01f);
    log.take();
    // Without free click a press beside the handle is ignored.
    slider->setFreeClick(false);
    window.click({105, 110});
    EXPECT_EQ(log.take(), "");
}

TEST_F(Controls, AnimationPlaysInALoopBetweenTwoClicks) {
    add<CAutoAnimation>(kSize, &log, 7, 3, 50, map);
    window.click(kMiddle);
    // The animation moves on by one image every 100 ms and returns to the first after the third.
    for (const int row : {50, 100, 0, 50}) {
        window.wait(100ms);
        EXPECT_EQ(shownCorner().second, row);
    }
    window.click(kMiddle);
    EXPECT_EQ(shownCorner().second, 0);
    EXPECT_EQ(log.take(), "begin 7, 7=1, end 7, begin 7, 7=0, end 7");
}

TEST_F(Controls, SplashCoversOtherViewsUntilTheNextClickWhichItSwallows) {
    add<CSplashScreen>({0, 0, 20, 20}, &log, 7, map, kSize, CPoint(3, 2));
    add<CKickButton>(kSize, &log, 8, map);
    window.click({10, 10});
    // The picture now covers the kick button, shifted by its offset of (3, 2).
    EXPECT_EQ(shownCorner(), std::pair(3, 2));
    window.click(kMiddle);
    EXPECT_EQ(shownCorner(), std::pair(0, 0));
    // The second click fell on the kick button's place, but the log holds nothing from tag 8.
    EXPECT_EQ(log.take(), "begin 7, 7=1, end 7, begin 7, 7=0, end 7");
}

TEST_F(Controls, MeterLightsWholeLights) {
    const auto dark = makeRef<CBitmap>(40, 40);
    // Four lights of 10 pixels each. The value is rounded to whole lights: 0.3 × 4 is 1.2, so one
    // is lit, the lowest, from row 130 down.
    add<CVuMeter>(kSize, map, dark.get(), 4)->setValue(0.3f);
    EXPECT_EQ(shownAt({100, 129}), 0u);
    EXPECT_EQ(shownAt({100, 130}), 0xFF0000u + 30);

    // 0.7 × 4 is 2.8, which rounds to three lights, so the picture is lit up to column 129.
    add<CVuMeter>(kSize, map, dark.get(), 4, kHorizontal)->setValue(0.7f);
    EXPECT_EQ(shownAt({129, 139}), 0xFF0000u + (29 << 8) + 39);
    EXPECT_EQ(shownAt({130, 139}), 0u);
}

TEST_F(Controls, DisplayShowsItsValueToTwoDecimals) {
    auto* display = add<CParamDisplay>(kSize);
    const auto pictureOf = [&](float value) {
        display->setValue(value);
        frame->idle();
        return window.picture().pixels;
    };
    EXPECT_TRUE(pictureOf(0.25f) == pictureOf(0.252f));
    EXPECT_FALSE(pictureOf(0.25f) == pictureOf(0.26f));
    // The largest negative float has 39 digits before the point, so this also draws a text far
    // longer than the display is wide.
    EXPECT_FALSE(pictureOf(0.25f) == pictureOf(-std::numeric_limits<float>::max()));
}

}  // namespace
}  // namespace fenwix::test
