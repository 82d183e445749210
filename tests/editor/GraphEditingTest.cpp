/*
 * Drives the real editor through a simulated mouse, wheel and keys, and checks what graph gestures
 * do to band parameters, sound, undo steps and the zoom. Tests place bands with `addBand()`, which
 * returns the point to grab, act through `window`, then read values back with `get()`,
 * `normalised()` or `play()`. Where it matters which parameters moved, they note the length of
 * `host.calls` and pass it to `changedSince()`. The fixture's `TearDown()` then closes the editor
 * and goes through the host's whole record, so even a test with few expectations of its own checks
 * that edits are paired.
 */
#include <array>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "editor/GraphFixture.h"

namespace fenwix::test {
namespace {

/// What a pixel amounts to.
constexpr double kDbPerRow = 36.0 / 406;
// One column multiplies the frequency by 2205^(1/800), about 1.0097, so a pointer position is
// exact to about one percent.
constexpr double kSharePerColumn = 0.01;

class GraphEditing : public GraphFixture {
protected:
    /// The parameters that have changed since the host's record had `count` calls.
    std::set<int> changedSince(std::size_t count) const {
        // A set, so a drag that automates one parameter fifty times still counts as one change.
        // Begin and end calls are passed over, and so are indices that are not parameters.
        std::set<int> changed;
        for (; count < host.calls.size(); ++count) {
            const HostCall& call = host.calls[count];
            if (call.opcode == kHostAutomate && isParameter(call.index)) changed.insert(call.index);
        }
        return changed;
    }

    // This refers to the live window, so values needed for a later comparison have to be copied
    // out first.
    const ZoomWindow& zoom() { return graph().getPlot().zoom; }
};

TEST_F(GraphEditing, DoubleClickMakesABandInTheFirstFreeSlotAndADragMovesIt) {
    // Band 0 takes the first slot, so the new band must land in slot 1. The shift and notch type
    // left there must not survive into it.
    addBand(0, 50, 0);
    set(1, kFieldShift, 70);
    set(1, kFieldType, kTypeNotch);
    window.doubleClick(at(1000, 6));
    EXPECT_EQ(get(1, kFieldState), kStateOn);
    EXPECT_EQ(get(1, kFieldType), kTypePeak);
    EXPECT_EQ(get(1, kFieldChannels), kChannelsBoth);
    EXPECT_EQ(get(1, kFieldShift), 0);
    EXPECT_NEAR(play(1000), 6, 0.1);

    // Grabbed off centre: sideways the handle keeps its distance, upwards it follows the pointer.
    window.drag(moved(at(1000, 6), 5, -4), moved(at(4000, -9), 5, 0));
    EXPECT_NEAR(get(1, kFieldFrequency), 4000, 4000 * kSharePerColumn);
    EXPECT_NEAR(get(1, kFieldGain), -9, kDbPerRow);
    EXPECT_NEAR(play(4000), -9, 0.1);

    // The drag changed both frequency and gain. Two undo steps take both back, and the band that
    // the double-click made is still there at 1000 Hz and 6 dB.
    plug.undo();
    plug.undo();
    EXPECT_NEAR(play(1000), 6, 0.1);
}

TEST_F(GraphEditing, NewBandActsOnTheChannelInViewAndOthersCannotBeGrabbed) {
    // Band 0 sits exactly under the double-click but acts on the other channel. Had it been
    // grabbed, the double-click would have bypassed it instead of making band 1.
    const POINT mid = addBand(0, 1000, 6);
    set(0, kFieldChannels, kChannelsFirst);
    choose(kGUIStereoMode, 2);
    window.doubleClick(mid);
    EXPECT_EQ(get(0, kFieldState), kStateOn);
    EXPECT_EQ(get(1, kFieldChannels), kChannelsSecond);
}

TEST_F(GraphEditing, NothingIsCreatedWhenEveryBandExists) {
    // Bypassed bands still occupy their slots. `set()` puts no automation into the host's record,
    // which is why counting from call 0 is enough here.
    for (int band = 0; band < kNumBands; ++band) set(band, kFieldState, kStateBypassed);
    window.doubleClick(at(1000, 6));
    EXPECT_TRUE(changedSince(0).empty());
}

// Each case drags 40 columns right and 30 rows up, then compares the normalised change with the
// distance. Frequency and slope follow the pointer in full, 40 / 800 = 0.05 and 30 / 406 = 0.074,
// while the other fields move at half that rate.
TEST_F(GraphEditing, DragsMoveTheFieldsThatSuitTheType) {
    struct Case {
        BandType type;
        bool alt;
        int filterDrags;
        BandField sideways, upwards;
    };
    for (const Case& c : {Case{kTypePeak, true, 0, kFieldQ, kFieldQ},
                          {kTypeHighShelf, false, 0, kFieldFrequency, kFieldGain},
                          {kTypeLowShelf, true, 0, kFieldShift, kFieldQ},
                          {kTypeNotch, false, 0, kFieldFrequency, kFieldQ},
                          {kTypeHighPass, false, 0, kFieldFrequency, kFieldSlope},
                          {kTypeHighPass, true, 0, kFieldQ, kFieldQ},
                          {kTypeLowPass, false, 1, kFieldFrequency, kFieldQ},
                          {kTypeLowPass, true, 1, kFieldQ, kFieldSlope}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " alt " << c.alt);
        setPreference("Graph Filter Drags", c.filterDrags);
        POINT handle = addBand(0, 1000, 0, c.type);
        // A notch has no gain to place its handle by; it is grabbed on the plot's bottom row. The
        // pass filters are grabbed on the 0 dB row that `addBand()` answers.
        if (c.type == kTypeNotch) handle.y = kTop + kHeight - 1;
        const std::size_t start = host.calls.size();
        const float sideways = normalised(0, c.sideways);
        const float upwards = normalised(0, c.upwards);

        std::optional<HeldKeys> keys;
        // The optional keeps Alt down until the end of this pass of the loop, so the next case
        // starts without it.
        if (c.alt) keys.emplace(std::initializer_list<int>{VK_MENU});
        window.drag(handle, moved(handle, 40, -30));

        // When both directions drive the same field, the two entries fall together and the set
        // holds one parameter.
        EXPECT_EQ(changedSince(start),
                  (std::set{bandParameter(0, c.sideways), bandParameter(0, c.upwards)}));
        std::map<BandField, double> change;
        // Adding rather than assigning matters when both directions drive Q: the expected change
        // is then 20 / 800 + 15 / 406, about 0.062. Slope falls as the pointer rises, hence its
        // negative sign.
        change[c.sideways] += (c.sideways == kFieldFrequency ? 40.0 : 20.0) / kWidth;
        change[c.upwards] += (c.upwards == kFieldSlope ? -30.0 : 15.0) / kHeight;
        EXPECT_NEAR(normalised(0, c.sideways) - sideways, change[c.sideways], 0.002);
        EXPECT_NEAR(normalised(0, c.upwards) - upwards, change[c.upwards], 0.002);
    }
}

TEST_F(GraphEditing, DragStraightUpOrDownLeavesTheFrequencyWhereItWas) {
    // Handles sit between pixels, the pointer on them; a pixel here is some 4.6 Hz.
    struct Case {
        int aside;
        bool fine;
    };
    // 480 Hz belongs at column 402.28, but the pointer can only be on 402. Taking the frequency
    // from the pointer's column would shift it by about 1.3 Hz, far beyond the 0.05 Hz allowed
    // below.
    for (const Case& c : {Case{0, false}, {1, false}, {-4, false}, {6, true}}) {
        SCOPED_TRACE(testing::Message() << "aside " << c.aside << " fine " << c.fine);
        const POINT grip = moved(addBand(0, 480, 0), c.aside, 3);
        std::optional<HeldKeys> shift;
        if (c.fine) shift.emplace(std::initializer_list<int>{VK_SHIFT});
        window.press(grip);
        window.moveTo(moved(grip, 0, -120));
        window.moveTo(moved(grip, 0, 90));
        window.release();
        EXPECT_NEAR(get(0, kFieldFrequency), 480, 0.05);
        // Shows that the handle was really held; a press that missed it would pass the frequency
        // check as well.
        EXPECT_NE(get(0, kFieldGain), 0);
    }
}

// Without the preference an Alt drag upwards raises Q. Here 30 rows downwards must raise it, at
// the usual half rate: 15 / 406, about 0.037.
TEST_F(GraphEditing, InvertedQRisesWithADragDownwards) {
    setPreference("Inverted Q", 1);
    const POINT handle = addBand(0, 1000, 0);
    const float before = normalised(0, kFieldQ);
    const HeldKeys alt{VK_MENU};
    window.drag(handle, moved(handle, 0, 30));
    EXPECT_NEAR(normalised(0, kFieldQ) - before, 15.0 / kHeight, 1e-5);
}

TEST_F(GraphEditing, HandleThatThePointerCrossesInADragIsLeftAlone) {
    const POINT other = addBand(1, 5000, -12);
    window.press(addBand(0, 100, 6));
    {
        // The fine drag leaves the grabbed handle far behind the pointer.
        const HeldKeys shift{VK_SHIFT};
        window.moveTo(at(101, 6));
        // `hover()` also ticks, giving the graph time to react to the handle now under the
        // pointer. Band 1 must still stay out of the record when the drag goes on at normal speed.
        hover(other);
    }
    window.moveTo(moved(other, 0, 1));
    window.release();
    EXPECT_EQ(changedSince(0),
              (std::set{bandParameter(0, kFieldGain), bandParameter(0, kFieldFrequency)}));
}

TEST_F(GraphEditing, MoveThatArrivesWhileTheHostTakesAChangeIsDropped) {
    // Stands between the graph and the editor. It passes each change on and, during the first one,
    // sends the graph another mouse move, as a host does that runs a message loop inside its
    // callback.
    struct PumpingListener : CControlListener {
        explicit PumpingListener(PlugEd& editor) : editor(editor) {}

        void valueChanged(CControl* control) override {
            editor.valueChanged(control);
            // `std::exchange` sets the flag before the nested move goes out, so a change caused by
            // that move could not start yet another.
            if (!std::exchange(hasPumped, true)) control->onMouseMoved({700, 400}, kLButton);
        }

        PlugEd& editor;
        bool hasPumped = false;
    } listener(editor);

    window.press(addBand(0, 1000, 6));
    graph().setListener(&listener);
    window.moveTo(at(500, 3));
    // The listener is a local and is gone before `TearDown()` closes the editor, so the graph must
    // be given back its own listener here.
    graph().setListener(&editor);
    EXPECT_NEAR(get(0, kFieldFrequency), 500, 500 * kSharePerColumn);
}

// The plain move brings the gain to 6 dB. With Shift down, the next move goes 10 dB up and one
// decade right, of which a tenth counts: 6 + 1 = 7 dB and 1000 * 10^0.1 = 1259 Hz. A jump at the
// moment Shift goes down would show in either value.
TEST_F(GraphEditing, ShiftInMidDragSlowsItTenfoldWithoutAJump) {
    window.press(addBand(0, 1000, 0));
    window.moveTo(at(1000, 6));
    const HeldKeys shift{VK_SHIFT};
    window.moveTo(moved(at(1000, 6), 1, 0));
    window.moveTo(moved(at(10000, 16), 1, 0));
    window.release();
    EXPECT_NEAR(get(0, kFieldGain), 7, kDbPerRow);
    EXPECT_NEAR(get(0, kFieldFrequency), 1259, 2 * 1259 * kSharePerColumn);
}

TEST_F(GraphEditing, SelectedBandsKeepTheirIntervalsAndProportions) {
    const POINT handle = addBand(0, 100, 6);
    addBand(1, 400, 12);
    addBand(2, 5000, 3);
    // Takes in bands 0 and 1; band 2 at 5000 Hz stays outside and must keep its gain.
    selectUpTo(1000);
    window.drag(handle, at(200, 9));
    // The pointer rises 3 dB and the grabbed band half of that, from 6 to 7.5. That is a factor of
    // 1.25, which takes the other band from 12 to 15.
    EXPECT_NEAR(get(0, kFieldGain), 7.5, kDbPerRow);
    EXPECT_NEAR(get(1, kFieldGain), 15, kDbPerRow);
    // Much tighter than a pixel, because the ratio between the bands must hold whatever column the
    // pointer was rounded to.
    EXPECT_NEAR(get(1, kFieldFrequency) / get(0, kFieldFrequency), 4, 1e-3);
    EXPECT_NEAR(get(2, kFieldGain), 3, 1e-4);
}

// A gain of 0 has no proportion to scale, so both gains rise by the same amount until band 1 meets
// 36 dB: 26 + 10, which leaves band 0 at 10. Sideways, band 0 stops at 22000 Hz, a factor of 22,
// and band 1 must stop with it at 100 * 22 = 2200 Hz.
TEST_F(GraphEditing, GroupStopsTogetherAtTheEndsOfTheRanges) {
    const POINT handle = addBand(0, 1000, 0);
    addBand(1, 100, 26);
    selectUpTo(2000);
    window.press(handle);
    for (int step = 0; step < 50; ++step) window.moveTo({kWidth + step, kTop + 10});
    window.release();
    EXPECT_NEAR(get(0, kFieldGain), 10, 1e-3);
    EXPECT_NEAR(get(1, kFieldGain), 36, 1e-3);
    EXPECT_NEAR(get(1, kFieldFrequency), 2200, 1);
}

TEST_F(GraphEditing, ShiftAddsToTheSelectionAndAPlainClickEndsIt) {
    const POINT low = addBand(0, 100, 6);
    addBand(1, 200, 6);
    const POINT high = addBand(2, 5000, 6);
    selectUpTo(300);
    {
        const HeldKeys shift{VK_SHIFT};
        // Starts beside the handle and ends diagonally across it, so this is a rubber band around
        // band 2 and not a drag of it. The count of three below also shows that it moved nothing.
        window.drag(moved(high, 30, -30), moved(high, -30, 30));
    }
    window.wheel(low, WHEEL_DELTA);
    EXPECT_EQ(changedSince(0).size(), 3U);

    window.click(low);
    const std::size_t start = host.calls.size();
    window.wheel(low, WHEEL_DELTA);
    EXPECT_EQ(changedSince(start), std::set{bandParameter(0, kFieldQ)});
}

TEST_F(GraphEditing, ShiftClickTakesABandOutOfTheGroupAndLeavesTheRest) {
    const POINT low = addBand(0, 100, 6);
    const POINT middle = addBand(1, 1000, 6);
    addBand(2, 5000, 6);
    selectUpTo(10000);
    {
        const HeldKeys shift{VK_SHIFT};
        window.click(middle);
    }
    const std::size_t start = host.calls.size();
    window.wheel(low, WHEEL_DELTA);
    // The wheel acts on the whole selection, so the Q parameters it changes reveal which bands are
    // still selected.
    EXPECT_EQ(changedSince(start),
              (std::set{bandParameter(0, kFieldQ), bandParameter(2, kFieldQ)}));
}

TEST_F(GraphEditing, DoubleClickOnAHandleBypassesItAndWithAltRemovesIt) {
    const POINT handle = addBand(0, 1000, 6);
    // The same double-click toggles: it bypasses the band in the first pass and switches it on
    // again in the second, whichever tooltip setting is in force.
    for (const int tooltips : {1, 2}) {
        setPreference("Graph Tooltips", tooltips);
        window.doubleClick(handle);
        EXPECT_EQ(get(0, kFieldState), tooltips == 1 ? kStateBypassed : kStateOn);
    }
    const HeldKeys alt{VK_MENU};
    window.doubleClick(handle);
    EXPECT_EQ(get(0, kFieldState), kStateOff);
}

TEST_F(GraphEditing, StickySelectionLetsAControlClickLeaveTheGroupAsItIs) {
    setPreference("Graph Sticky Selection", 1);
    const POINT handle = addBand(0, 100, 6);
    addBand(1, 400, 6);
    selectUpTo(1000);
    const HeldKeys control{VK_CONTROL};
    // The second click can bring band 1 back only if the first one left the group selected.
    for (const BandState state : {kStateBypassed, kStateOn}) {
        window.click(handle);
        EXPECT_EQ(get(1, kFieldState), state);
    }
}

TEST_F(GraphEditing, RemovedBandLeavesTheSelection) {
    const POINT handle = addBand(0, 100, 6);
    addBand(1, 400, 6);
    selectUpTo(1000);
    set(1, kFieldState, kStateOff);
    const HeldKeys control{VK_CONTROL};
    window.click(handle);
    // Band 1's state would appear here too if switching it off had left it in the selection.
    EXPECT_EQ(changedSince(0), std::set{bandParameter(0, kFieldState)});
}

TEST_F(GraphEditing, RightClickActsOnceOnEverySelectedBand) {
    addBand(0, 100, 6);
    addBand(1, 400, -3);
    for (const int action : {0, 1, 2}) {
        setPreference("Graph Right-Click", action);
        // Waits for tooltips and highlights to go, so that the rubber band starts on a bare plot.
        settle();
        selectUpTo(1000);
        // The click aims at the current gain, because action 1 moves the handle from 6 to -6 dB
        // and action 2 has to find it there. Inverting twice would bring back 6, so the value also
        // shows that the action ran once.
        window.click(at(100, get(0, kFieldGain)), MouseButton::Right);
        EXPECT_NEAR(get(0, kFieldGain), action == 0 ? 6 : -6, 1e-4);
        EXPECT_NEAR(get(1, kFieldGain), action == 0 ? -3 : 3, 1e-4);
        EXPECT_EQ(get(1, kFieldState), action == 2 ? kStateBypassed : kStateOn);
    }
}

TEST_F(GraphEditing, BandIsAuditionedOnlyWhileItIsHeldWithTheListenButton) {
    const POINT handle = addBand(0, 1000, 6);
    window.press(handle, MouseButton::Right);
    // While the band is auditioned, 50 Hz is far outside what is let through. After the release it
    // is back at 0 dB, since a peak at 1000 Hz hardly reaches down there.
    EXPECT_LT(play(50), -15);
    window.release(MouseButton::Right);
    EXPECT_NEAR(play(50), 0, 0.1);

    plug.beginEdit(bandParameter(0, kFieldFrequency));
    EXPECT_FALSE(plug.isAutoListening()) << "another control's edit";
    plug.endEdit(bandParameter(0, kFieldFrequency));

    setPreference("Swap Alt/Right", 1);
    const HeldKeys alt{VK_MENU};
    // The test ends with the button still down. Closing the editor in `TearDown()` must then stop
    // the listening and end whatever edits are open.
    window.press(handle);
    EXPECT_TRUE(plug.isAutoListening());
}

TEST_F(GraphEditing, ClosingInMidPressIsNoClick) {
    setPreference("Graph Right-Click", 2);
    window.press(addBand(0, 1000, 6), MouseButton::Right);
    // With this preference a completed right-click would bypass the band. `TearDown()` closes the
    // editor again, so `close()` has to bear a second call.
    editor.close();
    EXPECT_EQ(get(0, kFieldState), kStateOn);
}

TEST_F(GraphEditing, HiddenPointerComesBackOnTheHandle) {
    setPreference("Hide Mouse", 1);
    const POINT handle = addBand(0, 1000, 6);
    const HeldKeys shift{VK_SHIFT};
    // Shift makes the drag fine, so the handle travels 20 columns and 10 rows while the pointer
    // travels 200 and 100. The pointer must reappear at the handle and not where the mouse went.
    window.drag(handle, moved(handle, 200, 100));
    EXPECT_NEAR(window.pointer().x, handle.x + 20, 1);
    EXPECT_NEAR(window.pointer().y, handle.y + 10, 1);
}

TEST_F(GraphEditing, WheelTurnsAreOneEditUntilThePointerMoves) {
    struct Case {
        BandType type;
        int key;
        const char* preference;
        int value;
        BandField field;
        double rowsPerNotch;
    };
    for (const Case& c :
         {Case{kTypePeak, VK_SHIFT, "Inverted Q", 1, kFieldQ, 0.6},
          {kTypePeak, VK_MENU, "Inverted Q", 0, kFieldQ, -6},
          {kTypePeak, VK_CONTROL, "Graph MouseWheel Ctrl", 1, kFieldGain, -6},
          {kTypePeak, VK_CONTROL, "Graph MouseWheel Ctrl", 0, kFieldFrequency, -6},
          {kTypeLowPass, VK_SHIFT, "MouseWheel Sensitivity", 1, kFieldSlope, -0.3}}) {
        SCOPED_TRACE(c.preference);
        // Preferences stay set for the cases that follow, which is why the second row switches
        // "Inverted Q" off again.
        setPreference(c.preference, c.value);
        const POINT handle = addBand(0, 1000, 0, c.type);
        const float before = normalised(0, c.field);
        {
            const HeldKeys keys{c.key};
            window.wheel(handle, WHEEL_DELTA);
            window.wheel(handle, 2 * WHEEL_DELTA);
            EXPECT_EQ(plug.isAutoListening(), c.key == VK_MENU);
        }
        // One notch and then two make three. With Alt that is 3 * -6 / 406, about -0.044; Shift
        // makes the step a tenth as large, and "Inverted Q" turns its sign.
        EXPECT_NEAR(normalised(0, c.field) - before, 3 * c.rowsPerNotch / kHeight, 1e-5);
        // The edit outlives the key: it is still open after Alt, Shift or Control has come up, and
        // a move of one column ends it. One undo must then restore the starting value exactly.
        EXPECT_EQ(host.openGestures(), 1);
        window.moveTo(moved(handle, 1, 0));
        EXPECT_EQ(host.openGestures(), 0);
        plug.undo();
        EXPECT_EQ(normalised(0, c.field), before);
    }
}

TEST_F(GraphEditing, WheelEditEndsThoughTheGraphNeverSawThePointerComeOrGo) {
    window.moveTo(addBand(0, 1000, 0));
    editor.close();
    open();
    // The reopened graph gets a wheel turn with no mouse move before it. It must still open an
    // edit and end it once the pointer turns up on another control.
    win32::turnWheel(WHEEL_DELTA);
    tick();
    EXPECT_EQ(host.openGestures(), 1);
    hover(centreOf(kGUIUndo));
    EXPECT_EQ(host.openGestures(), 0);
}

TEST_F(GraphEditing, WheelOverEmptyPlotZoomsAndPans) {
    const POINT middle{kWidth / 2, kTop + 50};
    window.wheel(middle, 5 * WHEEL_DELTA);
    // Five notches halve the logarithmic span. The pointer is on the middle column, so each end
    // gives up a quarter of it and the lower edge goes to 10 * 2205^0.25, about 68.5 Hz.
    EXPECT_NEAR(zoom().ratio(), std::sqrt(2205), 1e-6);
    const double low = zoom().low();
    EXPECT_NEAR(low, 10 * std::pow(2205, 0.25), 1e-6);

    const HeldKeys control{VK_CONTROL};
    window.wheel(middle, WHEEL_DELTA);
    EXPECT_NEAR(zoom().low(), 1.1 * low, 1e-6);
    setPreference("Graph Mousewheel Zoom", 1);
    // Control is still held, so this turn would pan by another tenth if the preference did not
    // prevent it.
    window.wheel(middle, WHEEL_DELTA);
    EXPECT_NEAR(zoom().low(), 1.1 * low, 1e-6);
}

TEST_F(GraphEditing, StripMovesEitherEdgeOrTheWindowAndARightClickShowsAll) {
    // The strip lies below the plot and is inset: 10 Hz is at column 10 and 22050 Hz at column
    // 791, so a column is again about one percent.
    const auto onStrip = [](double frequency) {
        return POINT{
            static_cast<int>(10 + (kWidth - 19) * std::log(frequency / 10) / std::log(2205)),
            kTop + kHeight + 9};
    };
    window.drag(onStrip(10), onStrip(100));
    window.drag(onStrip(22000), onStrip(400));
    // The first two drags move the edges, to 100 and 400 Hz. This one starts between them and
    // carries the whole window up a decade, to 1000 and 4000 Hz.
    window.drag(onStrip(200), onStrip(2000));
    EXPECT_NEAR(zoom().low(), 1000, 20);
    EXPECT_NEAR(zoom().high(), 4000, 80);

    window.doubleClick({kWidth / 2, kTop + 50});
    // The middle column shows the geometric mean of the edges, sqrt(1000 * 4000) = 2000 Hz. In a
    // view only two octaves wide the new band also comes out narrow.
    EXPECT_NEAR(get(0, kFieldFrequency), 2000, 40);
    EXPECT_GT(get(0, kFieldQ), 10);

    window.click(onStrip(50), MouseButton::Right);
    EXPECT_EQ(zoom().ratio(), 2205);
}

// A random walk through moves, clicks, keys, wheel turns, ticks, preferences and outside parameter
// changes. The real check is `TearDown()`, which demands that every band edit in the record is
// paired, even if the walk stops with a button down.
TEST_F(GraphEditing, EditsStayPairedThroughAnyOrderOfEvents) {
    std::mt19937 random(11);
    const auto pick = [&random](int count) { return static_cast<int>(random() % count); };
    std::map<MouseButton, bool> isDown;
    std::map<int, std::optional<HeldKeys>> keys;
    choose(kGUISize, 0);
    tick();
    for (int event = 0; event < 6000; ++event) {
        // A small patch, so that handles and tooltips are often hit.
        const POINT point = pick(2) ? window.pointer() : POINT{200 + pick(90), 110 + pick(80)};
        const MouseButton button = pick(3) ? MouseButton::Left : MouseButton::Right;
        const int key = std::array{VK_SHIFT, VK_CONTROL, VK_MENU}[pick(3)];
        const GraphPrefField& preference = kGraphPrefFields[pick(kGraphPrefFields.size())];
        switch (pick(24)) {
            case 0: tick(); break;
            case 1: setPreference(preference.name, pick(4)); break;
            // Changes a parameter behind the graph's back, possibly in mid-drag. Dividing by 99
            // lets the value reach both 0 and 1.
            case 2: plug.setParameter(bandParameter(pick(8), pick(3)), pick(100) / 99.0F); break;
            case 3: keys[key].emplace(std::initializer_list<int>{key}); break;
            case 4: keys.clear(); break;
            case 5: window.wheel(point, (pick(7) - 3) * WHEEL_DELTA); break;
            case 6:
                // `isDown` keeps the button events possible for a real mouse: no press or
                // double-click of a button that is already held.
                if (!isDown[button]) window.doubleClick(point, button);
                break;
            case 7: window.key(pick(2) ? VK_ESCAPE : VK_RETURN); break;
            case 8:
            case 9:
            case 10:
            case 11:
            case 12:
                isDown[button] = !isDown[button];
                isDown[button] ? window.press(point, button) : window.release(button);
                break;
            default: window.moveTo(point);
        }
    }
    // Guards against a walk that hits nothing, which would pass the pairing check without testing
    // it.
    EXPECT_GT(host.count(kHostBeginEdit), 1000);
}

}  // namespace
}  // namespace fenwix::test
