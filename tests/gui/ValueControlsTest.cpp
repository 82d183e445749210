/*
 * Exercises the controls that edit a number: text entry, knob and slider, and the helper that
 * hides the cursor while they are dragged. Tests common to text and knob are written once and run
 * for both types. Gestures go in through the window, and the editor's log shows the resulting
 * edits, where 509 carries the band under the pointer, or -1 for none. The recording editor keeps
 * a copy of the values, from which the text is made, so a test must keep that copy and the control
 * in step.
 */
#include <cmath>
#include <functional>

#include "WidgetFixture.h"
#include "core/ParameterIds.h"
#include "gui/BitmapFont.h"
#include "gui/CEQKnob.h"
#include "gui/CEQSlider.h"
#include "gui/CEQText.h"

namespace fenwix::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr int kBand = 5;
constexpr CRect kPlace(100, 100, 160, 130);
constexpr POINT kOnIt{110, 110};

/// The text and the knob, which must answer the mouse alike.
template <typename Control>
class BandControl : public WidgetFixture {
protected:
    BandControl() {
        // The constructors take their arguments in a different order, so the branch is chosen at
        // compile time; the other one would not compile for this type.
        if constexpr (std::is_same_v<Control, CEQText>) {
            control = add<CEQText>(*frame, kPlace, &editor, kTag, font(), &editor, kGUISelectedBand,
                                   kBand, CEQText::Mode::NumberAndUnit);
        } else {
            control = add<CEQKnob>(*frame, &editor, kPlace, kTag, kBand, nullptr);
        }
        // The text shown comes from the editor's copy and the drag starts from the control's own
        // value, so both begin at 0.5.
        editor.values[kTag] = 0.5f;
        control->setValue(0.5f);
        // Differs from the starting value, so that a reset can be seen.
        control->setDefaultValue(0.25f);
        // One wheel notch is then 0.04, or 0.004 with Shift.
        control->setWheelInc(4);
    }

    /// Arrives on the control, so that its hover report is out of the way.
    void hover() {
        window.moveTo(kOnIt);
        editor.takeLog();
    }

    Control* control = nullptr;
};

using BandControls = testing::Types<CEQText, CEQKnob>;
// The empty last argument fills the macro's variadic part, whose absence some compilers warn
// about.
TYPED_TEST_SUITE(BandControl, BandControls, );

TYPED_TEST(BandControl, DragIsOneEditAndFinerWithShiftOrTheRightButton) {
    // In two steps of 20 pixels the value rises by 0.05 each, so 400 pixels span the whole range.
    // The band is let go before the edit ends. Members are reached through this because the base
    // class depends on the template parameter.
    this->window.drag(kOnIt, {110, 70}, MouseButton::Left, 2);
    EXPECT_THAT(this->editor.takeLog(), HasSubstr("3=0.55, 3=0.6, 509=-1, end 3"));

    this->window.drag(kOnIt, {110, 70}, MouseButton::Right);
    // The right button, like Shift, is ten times finer: 40 pixels are 0.01, not 0.1.
    EXPECT_NEAR(this->control->getValue(), 0.61, 1e-5);
    {
        const HeldKeys shift{VK_SHIFT};
        this->window.drag(kOnIt, {110, 150});
    }
    EXPECT_NEAR(this->control->getValue(), 0.6, 1e-5);

    // 310 pixels would add 0.775 to 0.6; the value stops at 1.
    this->window.drag(kOnIt, {110, -200});
    EXPECT_EQ(this->editor.values[kTag], 1);
}

TYPED_TEST(BandControl, CursorHidesDuringADragAndComesBackWhereItBegan) {
    this->window.press(kOnIt);
    this->window.moveTo({120, 40});
    EXPECT_FALSE(win32::isCursorVisible());
    this->window.release();
    EXPECT_TRUE(win32::isCursorVisible());
    // The press was at y = 110, so the pointer has jumped back there from 40. With hiding turned
    // off it stays where the drag left it.
    EXPECT_EQ(this->window.pointer().y, kOnIt.y);

    this->control->setHideMouse(false);
    this->window.press(kOnIt);
    this->window.moveTo({120, 40});
    EXPECT_TRUE(win32::isCursorVisible());
    this->window.release();
    EXPECT_EQ(this->window.pointer().y, 40);
}

TYPED_TEST(BandControl, ClosingInMidDragEndsTheEditAndShowsTheCursor) {
    this->window.press(kOnIt);
    // Destroys the control while it holds the mouse. From here on control dangles, so the checks
    // use the editor and the cursor alone.
    this->frame.reset();
    EXPECT_THAT(this->editor.takeLog(), EndsWith("509=-1, end 3"));
    EXPECT_TRUE(win32::isCursorVisible());
}

TYPED_TEST(BandControl, WheelNotchIsAnEditUnlessItChangesNothing) {
    this->hover();
    this->window.wheel(kOnIt, WHEEL_DELTA);
    EXPECT_EQ(this->editor.takeLog(), "begin 3, 3=0.54, end 3");
    {
        const HeldKeys shift{VK_SHIFT};
        this->window.wheel(kOnIt, -2 * WHEEL_DELTA);
    }
    // Two notches down with Shift take 0.008 from 0.54.
    EXPECT_EQ(this->editor.takeLog(), "begin 3, 3=0.532, end 3");

    // At the upper end a further notch leaves the value alone, and then no begin or end may appear
    // either.
    this->control->setValue(1);
    this->window.wheel(kOnIt, WHEEL_DELTA);
    EXPECT_EQ(this->editor.takeLog(), "");

    // In the middle of a drag it belongs to the drag's edit.
    this->window.press(kOnIt);
    this->window.wheel(kOnIt, -WHEEL_DELTA);
    // The log ends with the value: no end follows while the button is down.
    EXPECT_THAT(this->editor.takeLog(), EndsWith("3=0.96"));
}

TYPED_TEST(BandControl, ControlOrAltClickResets) {
    for (const int key : {VK_CONTROL, VK_MENU}) {
        // The pass before left the value at the default, so it has to be moved away again.
        this->control->setValue(0.5f);
        const HeldKeys held{key};
        // The five pixels of movement must not change the value after the reset, which closes its
        // edit at once.
        this->window.drag(kOnIt, {110, 105});
        EXPECT_THAT(this->editor.takeLog(), EndsWith("begin 3, 3=0.25, end 3"));
    }
}

TYPED_TEST(BandControl, HoverReportsTheBandAndLeavesTheControlAlone) {
    this->window.moveTo(kOnIt);
    this->window.moveTo({10, 10});
    EXPECT_EQ(this->editor.takeLog(), "509=5, 509=-1");
    // The band is reported as value 5 under tag 509, and neither may stick to the control, as
    // later edits would go to the wrong parameter.
    EXPECT_EQ(this->control->getTag(), kTag);
    EXPECT_EQ(this->control->getValue(), 0.5f);
}

TYPED_TEST(BandControl, HostOutlinesAreDrawnOverIt) {
    this->control->setHighlight(true, kRedCColor.packed());
    this->control->setDirty();
    // The outline ends one pixel before the control's right and bottom edges, and the pixel just
    // inside its corner stays free of it.
    EXPECT_EQ(this->extentOf(0xFF0000), CRect(100, 100, 159, 129));
    EXPECT_NE(this->pixel(101, 101), 0xFF0000u);

    this->control->setSelected(true, kCyanCColor.packed());
    this->control->setDirty();
    // The selection replaces the highlight, although that was not turned off.
    EXPECT_TRUE(this->extentOf(0xFF0000).isEmpty());
    EXPECT_EQ(this->pixel(157, 127), 0x00FFFFu);
}

using Text = BandControl<CEQText>;

TEST_F(Text, DrawsNumberAndUnitCentredInTheirColours) {
    // Twenty pixels up raise 0.5 to 0.55, which the editor displays as "55.0 Hz".
    window.drag(kOnIt, {110, 90});

    // The space between the two takes one pixel.
    const BitmapFont glyphs(font());
    const int numberWidth = glyphs.getStringWidth("55.0");
    // Number, one pixel of space and unit are centred together in the 60 columns: half of what
    // they leave free goes to the left.
    const int left = 100 + (60 - numberWidth - 1 - glyphs.getStringWidth("Hz")) / 2;
    EXPECT_EQ(extentOf(0xFFFFFF), inkOf("55.0", {left, 111}));
    EXPECT_EQ(extentOf(0x5785A6), inkOf("Hz", {left + numberWidth + 1, 111}));

    control->setTextColour(0x0000FF);
    control->setDirty();
    // Red is the low byte in the colour passed in but the high byte in the pixels read back.
    EXPECT_EQ(extentOf(0xFF0000).left, left);
}

TEST_F(Text, ReturnSetsTheParameterInOneEdit) {
    window.doubleClick(kOnIt);
    editor.takeLog();
    window.type("75\n");
    // The double click has already begun the edit, so the log holds the typed text and the end,
    // with no separate value report.
    EXPECT_EQ(editor.takeLog(), "typed 75, end 3");
    EXPECT_EQ(control->getValue(), 0.75f);

    window.doubleClick(kOnIt);
    window.type("nonsense\n");
    // No number can be read from this, so the editor refuses it and the text falls back to the
    // last value.
    EXPECT_EQ(control->getText(), "75.0 Hz");
}

TEST_F(Text, EntryThatIsNotConfirmedChangesNothingButEndsItsEdit) {
    // Closing the frame comes last, as no further pass then needs it open.
    const std::function<void()> waysOut[] = {
        [&] { window.key(VK_ESCAPE); },
        [&] {
            window.click({10, 10});
        },
        [&] { control->looseFocus(); },
        [&] { frame->close(); },
    };
    for (const auto& leave : waysOut) {
        window.doubleClick(kOnIt);
        EXPECT_THAT(editor.takeLog(), EndsWith("begin 3"));
        window.type("75");
        leave();
        const std::string log = editor.takeLog();
        // The editor writes "typed" whenever it is handed an entry, accepted or not, so its
        // absence shows that the text was dropped.
        EXPECT_THAT(log, testing::AllOf(HasSubstr("end 3"), testing::Not(HasSubstr("typed"))));
        EXPECT_EQ(control->getText(), "50.0 Hz");
    }
}

TEST_F(Text, ControlShiftClickSwitchesToNoteNames) {
    hover();
    {
        const HeldKeys held{VK_CONTROL, VK_SHIFT};
        window.click(kOnIt);
    }
    EXPECT_EQ(editor.takeLog(), "");
    EXPECT_EQ(control->getText(), "A4");
    // A note name has no space and no unit behind it, so nothing may appear in the unit's colour.
    EXPECT_TRUE(extentOf(0x5785A6).isEmpty());

    window.doubleClick(kOnIt);
    // Opening the entry brings the number back even though note names are on display.
    EXPECT_EQ(control->getText(), "50.0 Hz");
    window.type("C3\n");
    // How an entry is read depends on what was typed: "C3" goes to the editor as a note, "-3 dB"
    // as a number.
    EXPECT_THAT(editor.takeLog(), EndsWith("note C3, end 3"));

    window.doubleClick(kOnIt);
    window.type("-3 dB\n");
    EXPECT_THAT(editor.takeLog(), EndsWith("typed -3 dB, end 3"));
}

TEST_F(Text, WorksOutsideAnyContainerUnderChangingTags) {
    CEQText entry({0, 0, 70, 18}, &editor, -1, font(), &editor);
    // The entry is not a child of the frame, so it is attached by hand and gets its mouse event by
    // a direct call. Being local, it is gone before the fixture destroys the frame.
    entry.attached(frame.get());
    for (const int tag : {10, 11}) {
        // The tag changes between entries, so begin, value and end must each use the present one.
        entry.setTag(tag);
        entry.setViewSize({tag, 20, 110, 36});
        entry.onMouseDown({20, 25}, kLButton | kDoubleClick);
        window.type(std::to_string(tag) + "\n");
    }
    EXPECT_EQ(editor.takeLog(), "begin 10, typed 10, end 10, begin 11, typed 11, end 11");
    EXPECT_EQ(entry.getText(), "11.0 Hz");
}

using Knob = WidgetFixture;

TEST_F(Knob, ShowsTheFrameOfItsAngleAndResetsOnADoubleClick) {
    auto* knob = add<CEQKnob>(*frame, &editor, kPlace, kTag, kBand, grid(1, 360, 30, 30));
    // The frame is (225 + 270 * value) modulo 360: 0.5 gives 360, hence 0, and 1 gives 495, hence
    // 135. A value of 7 is held at 1.
    for (const auto& [value, angle] : {std::pair{0.0f, 225}, {0.5f, 0}, {1.0f, 135}, {7.0f, 135}}) {
        knob->setValue(value);
        EXPECT_EQ(extentOf(cellColour(0, angle)), CRect(100, 100, 130, 130)) << value;
    }
    window.doubleClick(kOnIt);
    // No default was set here, so the knob returns to the middle of its range.
    EXPECT_EQ(editor.values[kTag], 0.5f);
}

class Slider : public WidgetFixture {
protected:
    static constexpr std::uint32_t kLabelFrame = 0x5C88A1;

    /// Its handle measures 19 x 11, and travels 100 pixels down or 92 across.
    CEQSlider* addSlider(const CRect& size, int tag, int style) {
        auto* slider = add<CEQSlider>(*frame, size, &editor, tag, CPoint(), 111, grid(1, 1, 19, 11),
                                      nullptr, CPoint(), style, font(), &editor);
        slider->setValue(0.5f);
        return slider;
    }

    CEQSlider* addFader() { return addSlider({50, 20, 69, 131}, kGain, kVertical | kBottom); }
};

TEST_F(Slider, LabelRidesBesideTheHandle) {
    // On a vertical slider the label starts one row above the handle: at 0.25 the handle is at 20
    // + 75 = 95 and the label at 94. For kGain it stands one pixel to the right, at 70; for kTag
    // to the left, at 50 - 1 - 30 = 19. NAN is placed like 0.
    const struct {
        CRect slider;
        int tag;
        int style;
        float value;
        CPoint label;
    } cases[] = {
        {{50, 20, 69, 131}, kGain, kVertical, 0.25f, {70, 94}},
        {{50, 20, 69, 131}, kTag, kVertical, 0.75f, {19, 44}},
        {{50, 20, 161, 31}, kTag, kHorizontal, 0.5f, {109, 17}},
        {{50, 20, 161, 31}, kTag, kHorizontal, 0.75f, {91, 17}},
        {{50, 20, 69, 131}, kTag, kVertical, 1.0f, {19, 19}},
        {{50, 20, 69, 131}, kGain, kVertical, NAN, {70, 119}},
    };
    for (const auto& each : cases) {
        // Destroys the slider of the pass before, so that its label cannot be found in place of
        // the new one.
        frame->removeAll();
        CEQSlider* slider = addSlider(each.slider, each.tag, each.style);
        slider->setLabelMode(CEQSlider::kLabelOn);
        frame->idle();
        slider->setValue(each.value);
        EXPECT_EQ(extentOf(kLabelFrame), CRect::fromSize(each.label, 30, 11));
    }
}

TEST_F(Slider, HoverLabelShowsWhileThePointerIsOnTheSliderOrOnIt) {
    CEQSlider* slider = addFader();
    EXPECT_TRUE(extentOf(kLabelFrame).isEmpty());

    // At 0.5 the label covers x 70 to 99 and y 69 to 79. Point (80, 75) keeps it open because it
    // is already showing; (80, 30) is beside the slider and above the label, so it closes.
    const std::pair<POINT, bool> path[] = {{{60, 75}, true},
                                           {{80, 75}, true},
                                           {{200, 75}, false},
                                           {{60, 30}, true},
                                           {{80, 30}, false}};
    for (const auto& [point, shown] : path) {
        window.moveTo(point);
        EXPECT_EQ(!extentOf(kLabelFrame).isEmpty(), shown) << point.x << ',' << point.y;
    }

    slider->setLabelMode(CEQSlider::kLabelOff);
    window.moveTo({60, 75});
    // With the label off, its former place beside the slider must not take drags or wheel turns.
    window.drag({80, 75}, {80, 60});
    window.wheel({80, 75}, WHEEL_DELTA);
    EXPECT_TRUE(extentOf(kLabelFrame).isEmpty());
    EXPECT_EQ(editor.takeLog(), "");
}

TEST_F(Slider, LabelModeOfAnotherNumberKeepsTheOneBefore) {
    CEQSlider* slider = addFader();
    slider->setLabelMode(CEQSlider::kLabelOn);
    slider->setLabelMode(CEQSlider::kLabelHover);
    for (const int unknown : {3, -1}) slider->setLabelMode(unknown);
    // An unknown number taken as "on" would fail here, and one taken as "off" would fail once the
    // pointer arrives.
    EXPECT_TRUE(extentOf(kLabelFrame).isEmpty());

    window.moveTo({60, 75});
    EXPECT_FALSE(extentOf(kLabelFrame).isEmpty());
    window.moveTo({200, 75});
    EXPECT_TRUE(extentOf(kLabelFrame).isEmpty());
}

TEST_F(Slider, OnlyItsHandleDragsItAndADoubleClickResetsIt) {
    CEQSlider* slider = addFader();
    slider->setLabelMode(CEQSlider::kLabelOn);
    // Begins on the track, above the handle at rows 70 to 80, and so moves nothing.
    window.drag({60, 30}, {60, 40});
    EXPECT_EQ(editor.takeLog(), "");

    {
        const HeldKeys alt{VK_MENU};
        window.drag({60, 75}, {60, 50}, MouseButton::Left, 1);
    }
    // Up 25 of the 100 pixels of travel takes 0.5 to 0.75. Alt does not reset here, unlike on text
    // and knob; it marks the drag, and the mark outlasts the release.
    EXPECT_EQ(editor.takeLog(), "begin 1, 1=0.75, end 1");
    EXPECT_TRUE(slider->isAltDrag());
    EXPECT_EQ(extentOf(kLabelFrame).top, 44);

    // The track is enough for a reset; the handle is not under this point.
    window.doubleClick({60, 120});
    EXPECT_EQ(editor.takeLog(), "begin 1, 1=0.5, end 1");
}

using Cursor = WidgetFixture;

TEST_F(Cursor, RepeatedRequestsNeitherStackNorMoveIt) {
    nControlMouse mouse;
    window.moveTo({10, 10});
    mouse.setCursorVisible(false, true);
    window.moveTo({50, 50});
    // A second request to hide must not overwrite the saved position (10, 10) with (50, 50), nor
    // call for a second request to show.
    mouse.setCursorVisible(false, true);
    mouse.moveSavedCursor(5.9f, 7.0f);
    mouse.setCursorVisible(true, true);
    EXPECT_TRUE(win32::isCursorVisible());
    // The shift of 5.9 is cut to 5, so 10 becomes 15.
    EXPECT_EQ(window.pointer().x, 15);
    EXPECT_EQ(window.pointer().y, 17);
}

TEST_F(Cursor, IsNeverLeftHidden) {
    // The temporary is destroyed at the end of this statement, and its destructor has to bring the
    // cursor back.
    nControlMouse().setCursorVisible(false, true);
    EXPECT_TRUE(win32::isCursorVisible());

    nControlMouse mouse;
    mouse.setCursorVisible(false, true);
    mouse.setHideMouse(false);
    EXPECT_TRUE(win32::isCursorVisible());
}

}  // namespace
}  // namespace fenwix::test
