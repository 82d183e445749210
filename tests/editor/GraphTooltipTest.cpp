/*
 * Drives the tooltip of a band in the graph with pointer, wheel and keyboard input, then reads
 * back parameters, pixels and the host's open gestures. The fixture's constructor puts the pointer
 * on band 3, so the tooltip is up when a test's own code starts. Fields are found by asking the
 * graph which parameter lies at a point. Fades and the band's highlight advance with `tick`, so
 * the tests of these count ticks.
 */
#include "editor/GraphFixture.h"
#include "vstgui/CFrame.h"

namespace fenwix::test {
namespace {

/// Band 3 is a +6 dB peak at 1 kHz, with its tooltip showing as a list above the handle.
class GraphTooltip : public GraphFixture {
protected:
    // `handle` is set by a member initializer, so the band exists before this body hovers over it.
    GraphTooltip() { hover(handle); }

    /// The middle of a field, found as the host finds it. The State patch comes before the "X".
    POINT fieldOf(BandField field) {
        // The scan goes row by row in steps of 3 and its first hit decides. The 10 by 10 box then
        // moves the point 5 pixels inwards: a hit at (60, 90) gives (65, 95).
        CRect found;
        for (int y = kTop; y < kTop + kHeight; y += 3) {
            for (int x = 0; x < kWidth; x += 3) {
                if (graph().getParameterAtPoint(x, y) != bandParameter(kBand, field)) continue;
                if (found.isEmpty()) found = CRect::fromSize({x, y}, 10, 10);
            }
        }
        // ASSERT macros need a function that returns void. A field that isn't found therefore
        // records a failure here, and the test runs on with the centre of an empty rectangle.
        EXPECT_FALSE(found.isEmpty()) << "no field " << field;
        return {found.centre().x, found.centre().y};
    }

    bool isShown() { return graph().getParameterAtPoint(handle.x, handle.y - 24) >= 0; }

    static constexpr int kBand = 3;
    // Worked out once, so it doesn't follow a band that is moved or changed later.
    const POINT handle = addBand(kBand, 1000, 6);
};

TEST_F(GraphTooltip, FadesAwayByItselfWhenThePointerLeavesIt) {
    const POINT patch = fieldOf(kFieldState);
    settle();
    const win32::Picture untouched = window.picture();
    const Rgb behind = colourAt(patch);

    // After a drag no band is highlighted, so nothing but the fade asks for frames.
    hover(handle);
    window.click(handle);
    tick();
    window.press(handle);
    // Even one pixel can shift the band, so Gain and Frequency are put back below. Otherwise the
    // last picture could not match `untouched`.
    window.moveTo(moved(handle, 0, 1));
    window.release();
    set(kBand, kFieldGain, 6);
    set(kBand, kFieldFrequency, 1000);
    window.moveTo(patch);
    tick(100);
    const Rgb full = colourAt(patch);
    EXPECT_TRUE(isShown());
    EXPECT_GT(full.green, 200);

    window.moveTo({20, kTop + 200});
    // Four ticks catch the fade part way, between `full` and `behind`. Returning to the patch
    // restores the full colour, so the 12 ticks further down time a new fade from its start.
    tick(4);
    EXPECT_LT(colourAt(patch).green, full.green);
    EXPECT_GT(colourAt(patch).green, behind.green);
    hover(patch);
    EXPECT_EQ(colourAt(patch), full);

    window.moveTo({20, kTop + 200});
    tick(12);
    EXPECT_FALSE(isShown());
    EXPECT_TRUE(window.picture().pixels == untouched.pixels);
}

TEST_F(GraphTooltip, BandStaysHighlightedForASecondOrTwo) {
    window.moveTo({20, kTop + 200});
    tick(28);
    EXPECT_EQ(graph().getSelectedBand(), kBand);
    // 28 + 35 = 63 ticks in all, so the highlight has to end after the 28th tick and by the 63rd.
    tick(35);
    EXPECT_EQ(graph().getSelectedBand(), -1);
}

TEST_F(GraphTooltip, PatchBypassesTheBandAndTheCrossRemovesIt) {
    const POINT patch = fieldOf(kFieldState);
    const Rgb lit = colourAt(patch);
    window.click(patch);
    tick();
    EXPECT_EQ(get(kBand, kFieldState), kStateBypassed);
    EXPECT_EQ(colourAt(patch), lit.map([](int channel) { return channel / 2; }));

    // The cross answers to the State parameter too, and `fieldOf` would give the patch, so it is
    // reached by its distance from the patch.
    window.click(moved(patch, 95, 0));
    EXPECT_EQ(get(kBand, kFieldState), kStateOff);
    EXPECT_FALSE(isShown());
}

TEST_F(GraphTooltip, MenusSetChannelsAndTypeAndKeepTheTooltipWhileOpen) {
    const auto pick = [this](BandField field, int entry) {
        window.click(fieldOf(field));
        window.moveTo({20, kTop + 200});
        // With no menu open the tooltip is gone 12 ticks after the pointer leaves, so 70 ticks
        // show that the menu holds it.
        tick(70);
        EXPECT_TRUE(isShown());
        chooseFrom(dynamic_cast<COptionMenu&>(*editor.getFrame()->getFocusView()), entry);
    };
    pick(kFieldChannels, 2);
    EXPECT_EQ(get(kBand, kFieldChannels), kChannelsSecond);
    hover(handle);
    pick(kFieldType, 1);
    EXPECT_EQ(get(kBand, kFieldType), kTypeHighPass);

    hover(at(1000, 0));
    const POINT slope = fieldOf(kFieldSlope);
    window.drag(slope, moved(slope, 0, -60));
    EXPECT_EQ(get(kBand, kFieldSlope), 24);
}

TEST_F(GraphTooltip, ValueFieldsDragTurnAndTakeTypingInBothLayouts) {
    for (const int style : {1, 2}) {
        setPreference("Graph Tooltips", style);
        settle();
        hover(addBand(kBand, 1000, 6));
        const POINT gain = fieldOf(kFieldGain);
        window.drag(gain, moved(gain, 0, 50));
        EXPECT_NEAR(get(kBand, kFieldGain), -3, 1e-3);

        // The first notch moves the field away from the pointer.
        const POINT movedGain = fieldOf(kFieldGain);
        // Two notches add 5.76 dB, from -3 to 2.76. The second one counts for Gain although the
        // field is no longer under the pointer.
        for (int notch = 0; notch < 2; ++notch) window.wheel(movedGain, WHEEL_DELTA);
        EXPECT_NEAR(get(kBand, kFieldGain), 2.76, 1e-3);

        window.doubleClick(fieldOf(kFieldFrequency));
        window.moveAway();
        tick(70);
        window.type("2k5\n");
        EXPECT_NEAR(get(kBand, kFieldFrequency), 2500, 0.01);
    }
}

TEST_F(GraphTooltip, ValueFieldResetsToItsParametersDefault) {
    set(kBand, kFieldQ, 9);
    const HeldKeys control{VK_CONTROL};
    window.click(fieldOf(kFieldQ));
    window.click(fieldOf(kFieldFrequency));
    EXPECT_NEAR(get(kBand, kFieldQ), 0.707, 1e-4);
    EXPECT_NEAR(get(kBand, kFieldFrequency), 80, 1e-2);
}

TEST_F(GraphTooltip, ClosingEndsAValueDrag) {
    // The button is not released, so the fixture is taken down with the drag still open.
    window.press(fieldOf(kFieldQ));
    EXPECT_EQ(host.openGestures(), 1);
}

TEST_F(GraphTooltip, ValueDragHidesThePointerOnlyIfPreferred) {
    for (const int hide : {0, 1}) {
        setPreference("Hide Mouse", hide);
        window.press(fieldOf(kFieldQ));
        EXPECT_EQ(win32::isCursorVisible(), hide == 0);
        window.release();
        // Keeps the next press from counting as the second half of a double click, which would
        // open the field for typing.
        window.wait(std::chrono::seconds(1));
    }
}

TEST_F(GraphTooltip, GraphThatLeavesItsWindowEndsItsWheelEdit) {
    window.wheel(handle, WHEEL_DELTA);
    EXPECT_EQ(host.openGestures(), 1);
    graph().removed();
    EXPECT_EQ(host.openGestures(), 0);
}

TEST_F(GraphTooltip, CopyOfTheGraphHasTheSameAxesAndTooltip) {
    const std::unique_ptr<CView> view = graph().newCopy();
    const auto& copy = dynamic_cast<const EQGraph&>(*view);
    // The point is found in the original and then asked of the copy, so both must show the tooltip
    // in the same place.
    const POINT gain = fieldOf(kFieldGain);
    EXPECT_TRUE(copy.getPlot() == graph().getPlot());
    EXPECT_EQ(copy.getParameterAtPoint(gain.x, gain.y), bandParameter(kBand, kFieldGain));
}

TEST_F(GraphTooltip, WithoutALayoutOnlyTheCrosshairsAreLeft) {
    setPreference("Graph Tooltips", 0);
    tick();
    EXPECT_FALSE(isShown());
    const POINT onCrosshair{40, handle.y};
    EXPECT_EQ(colourAt(onCrosshair).green, 255);
    setPreference("Graph Crosshairs", 0);
    tick();
    EXPECT_LT(colourAt(onCrosshair).green, 100);
}

}  // namespace
}  // namespace fenwix::test
