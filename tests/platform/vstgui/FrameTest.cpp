/*
 * Checks how a CFrame draws, routes the mouse and keeps edits balanced, using a real window and
 * small views that record what reaches them. A Probe floods its area with one colour, so pixels
 * show where drawing was clipped, and it logs each press, drag and release in its own coordinates.
 * The tests send input through the window, then compare the log, the pixels or the draw counts.
 * Taking the log empties it, so each comparison covers just what happened since the one before.
 */
#include <functional>

#include "FrameFixture.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CKickButton.h"

namespace fenwix::test {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

/// Floods whatever it may with its colour, and writes the mouse events it gets into the log.
class Probe : public CView {
public:
    Probe(const CRect& size, EditLog& log, std::string name, CColor colour = kRedCColor)
        : CView(size), colour(colour), log(log), name(std::move(name)) {}

    void draw(CDrawContext* context) override {
        ++drawCount;
        context->setFillColor(colour);
        // Far larger than the views in these tests, so the painted area is set by the clipping and
        // not by the probe.
        context->fillRect({-1000, -1000, 1000, 1000});
        setDirty(false);
    }

    CMouseEventResult onMouseDown(CPoint where, int buttons) override {
        note("down", where);
        lastButtons = buttons;
        // A press returns the configurable answer, while drags and releases always report
        // themselves as handled.
        return answer;
    }

    CMouseEventResult onMouseMoved(CPoint where, int buttons) override {
        lastButtons = buttons;
        // Moves without a button are left out of the log, but lastButtons is updated for them too.
        return buttons & kAnyButton ? note("drag", where) : kMouseEventHandled;
    }

    CMouseEventResult onMouseUp(CPoint where, int) override { return note("up", where); }

    CColor colour;
    CMouseEventResult answer = kMouseEventHandled;
    int drawCount = 0;
    int lastButtons = 0;

protected:
    CMouseEventResult note(const char* event, CPoint where) {
        log.events.push_back(name + " " + event + " " + std::to_string(where.x) + "/" +
                             std::to_string(where.y));
        return kMouseEventHandled;
    }

private:
    EditLog& log;
    std::string name;
};

class HoverProbe : public Probe {
public:
    using Probe::Probe;
    CMouseEventResult onMouseEntered(CPoint where, int) override { return note("enter", where); }
    CMouseEventResult onMouseExited(CPoint where, int) override { return note("exit", where); }
};

class Frame : public FrameFixture {
protected:
    CViewContainer* outer = add<CViewContainer>({100, 100, 300, 200});
    // Lies at 100 + 10, 100 + 20 in the window, so it covers x 110 to 210 and y 120 to 170, and a
    // point in it has window coordinates larger by 110 and 120.
    CViewContainer* inner = addTo<CViewContainer>(outer, {10, 20, 110, 70});
};

TEST_F(Frame, NestedViewsDrawAtTheirOffsetAndAreCutAtEveryAncestor) {
    // Would cover 200, 110 to 260, 130 in the window. Cut by inner, 200, 120 to 210, 130 is left,
    // and the four outside points lie one pixel beyond each edge of that.
    addTo<Probe>(inner, {90, -10, 150, 10}, log, "a");
    addTo<Probe>(inner, {95, 5, 97, 7}, log, "b", kBlueCColor);

    EXPECT_EQ(shownAt({200, 120}), kRed);
    EXPECT_EQ(shownAt({209, 129}), kRed);
    EXPECT_EQ(shownAt({205, 125}), kBlue);
    for (const POINT outside : {POINT{199, 120}, {200, 119}, {210, 125}, {205, 130}}) {
        EXPECT_EQ(shownAt(outside), 0u) << outside.x << ", " << outside.y;
    }
}

TEST_F(Frame, IdleRedrawsWhatChangedMovedOrWasHiddenAndNothingElse) {
    auto* changing = addTo<Probe>(inner, {0, 0, 10, 10}, log, "a");
    auto* still = add<Probe>({0, 0, 10, 10}, log, "b");
    frame->idle();
    still->drawCount = 0;

    // Half-transparent blue on black gives 128. If the second pass painted over the first without
    // restoring the background, the pixel would come out brighter.
    changing->colour = {0, 0, 255, 128};
    for (int pass = 0; pass < 2; ++pass) {
        changing->setDirty();
        EXPECT_EQ(shownAt({115, 125}), 128u);
    }

    changing->setViewSize({50, 0, 60, 10});
    EXPECT_EQ(shownAt({115, 125}), 0u);
    EXPECT_EQ(shownAt({165, 125}), 128u);

    outer->setVisible(false);
    EXPECT_EQ(shownAt({165, 125}), 0u);
    EXPECT_EQ(still->drawCount, 0);
}

TEST_F(Frame, PaintingPartOfADirtyViewDoesNotLoseTheRest) {
    auto* view = add<Probe>({0, 0, 50, 50}, log, "a");
    frame->idle();
    view->colour = kBlueCColor;
    view->setDirty();
    // Painting this corner runs draw, which clears the view's dirty flag. The following idle must
    // nevertheless paint 40, 40, which lies outside the corner.
    frame->invalidRect({0, 0, 5, 5});
    EXPECT_EQ(window.pixel({2, 2}), kBlue);
    EXPECT_EQ(shownAt({40, 40}), kBlue);
}

/// Paints its whole rectangle, and says so.
class Cover : public Probe {
public:
    using Probe::Probe;
    // True if cutting the rectangle to the view leaves it unchanged. With a view of 0 to 80, 20 to
    // 30 passes, while 70 to 90 is cut to 70 to 80 and fails.
    bool hidesWhatLiesUnder(const CRect& rect) const override {
        return rect.intersection(getViewSize()) == rect;
    }
};

TEST_F(Frame, PartThatAnOpaqueViewHidesSkipsWhatLiesUnderItButNotWhatLiesOver) {
    auto* box = add<CViewContainer>({0, 0, 100, 100});
    auto* under = addTo<Probe>(box, {0, 0, 100, 100}, log, "under");
    auto* middle = addTo<CViewContainer>(box, {0, 0, 100, 100});
    auto* cover = addTo<Cover>(middle, {0, 0, 80, 80}, log, "cover", kBlueCColor);
    auto* over = addTo<Probe>(box, {25, 25, 35, 35}, log, "over", CColor{255, 0, 0, 128});
    frame->idle();
    // The cast gives the braced list a single element type, without which the loop could not
    // deduce one.
    for (Probe* probe : {under, static_cast<Probe*>(cover), over}) probe->drawCount = 0;

    // Inside the cover, which lies in a container of its own: the translucent view over it is
    // drawn onto the cover's colour, and the view under the cover is left alone.
    frame->invalidRect({20, 20, 30, 30});
    // Red at alpha 128 over full blue leaves 128 of red and 255 - 128 = 127 of blue, hence
    // 0x80007F. Red from the view under the cover would show here as a different mix.
    EXPECT_EQ(shownAt({27, 27}), 0x80007Fu);
    EXPECT_EQ(window.pixel({22, 22}), kBlue);
    EXPECT_EQ(under->drawCount, 0);
    EXPECT_EQ(cover->drawCount, 1);
    EXPECT_EQ(over->drawCount, 1);

    // Reaching beyond the cover, everything is drawn.
    frame->invalidRect({70, 70, 90, 90});
    EXPECT_EQ(shownAt({85, 85}), kRed);
    EXPECT_EQ(window.pixel({75, 75}), kBlue);
    EXPECT_EQ(under->drawCount, 1);
}

TEST_F(Frame, ResizingResizesTheWindowAndShowsWhatLayOutside) {
    // Starts outside the frame's first size of 400 by 293, so it can be seen and clicked only
    // after the frame has grown.
    add<Probe>({440, 300, 460, 320}, log, "a");
    window.resize(500, 400);
    frame->setSize(450, 310);
    // The last pixel of a frame of 450 by 310. One column further right, the probe goes on but the
    // frame does not.
    EXPECT_EQ(shownAt({449, 309}), kRed);
    EXPECT_EQ(shownAt({450, 309}), 0u);
    window.click({445, 305});
    EXPECT_EQ(log.take(), "a down 445/305, a up 445/305");
}

TEST_F(Frame, DragStaysWithThePressedViewEvenOutsideTheWindow) {
    addTo<Probe>(inner, {0, 0, 10, 10}, log, "a");
    add<Probe>({0, 0, 50, 50}, log, "b");
    // The first of the two steps ends at 30, 30, over b, yet a gets it as 30 - 110, 30 - 120,
    // which is -80/-90. The end point becomes -165/-185 in the same way.
    window.drag({115, 125}, {-55, -65}, MouseButton::Left, 2);
    EXPECT_EQ(log.take(), "a down 5/5, a drag -80/-90, a drag -165/-185, a up -165/-185");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Frame, SecondButtonJoinsTheDragInsteadOfStartingAnother) {
    auto* view = add<Probe>({0, 0, 50, 50}, log, "a");
    const HeldKeys keys{VK_SHIFT, VK_MENU};
    window.press({5, 5});
    // Discards the first press, so that the check below sees only what the second button causes.
    log.take();
    window.press({5, 5}, MouseButton::Right);
    EXPECT_EQ(view->lastButtons, kLButton | kRButton | kShift | kAlt);
    // The right button is still down, so the view gets a drag and no release. The up comes when
    // the last button is let go.
    window.release();
    EXPECT_THAT(std::exchange(log.events, {}), ::testing::Each("a drag 5/5"));
    window.release(MouseButton::Right);
    EXPECT_EQ(log.take(), "a up 5/5");
}

TEST_F(Frame, RefusedPressFallsToTheViewBelowButNotThroughAContainer) {
    add<Probe>({0, 0, kWidth, kHeight}, log, "back");
    auto* panel = add<CViewContainer>({0, 0, 50, 50});
    addTo<Probe>(panel, {0, 0, 10, 10}, log, "low")->answer =
        kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    addTo<Probe>(panel, {0, 0, 10, 10}, log, "top")->answer = kMouseEventNotHandled;
    // Views added later lie on top, so a press at 5, 5 meets off first, which is disabled, then
    // top, which refuses it, then low, which takes it but wants neither moves nor a release.
    addTo<Probe>(panel, {0, 0, 10, 10}, log, "off")->setMouseEnabled(false);

    window.drag({5, 5}, {8, 8});
    EXPECT_EQ(log.take(), "top down 5/5, low down 5/5");
    // Hits no child of the panel. The panel itself stops the press until it is made transparent,
    // and only then does back receive it.
    window.click({30, 30});
    EXPECT_EQ(log.take(), "");
    panel->setTransparency(true);
    window.click({30, 30});
    EXPECT_EQ(log.take(), "back down 30/30, back up 30/30");
}

TEST_F(Frame, HoverFollowsThePointerIntoContainersButWaitsForADragToEnd) {
    addTo<HoverProbe>(inner, {0, 0, 10, 10}, log, "a");
    add<HoverProbe>({0, 0, 50, 50}, log, "b");
    window.moveTo({115, 125});
    // Still inside the same view, so it adds no second enter to the log.
    window.moveTo({116, 126});
    EXPECT_EQ(log.take(), "a enter 5/5");

    // The pointer ends over b, but a keeps the drag. The exit from a and the entry into b are
    // reported only after the release.
    window.drag({116, 126}, {20, 20}, MouseButton::Left, 1);
    EXPECT_EQ(log.take(),
              "a down 6/6, a drag -90/-100, a up -90/-100, a exit -90/-100, b enter 20/20");
    window.moveAway();
    EXPECT_THAT(log.take(), ::testing::StartsWith("b exit"));
}

TEST_F(Frame, InterruptedDragGetsExactlyOneRelease) {
    // The four ways are losing the capture, a move that reports no button held, removal of the
    // pressed view and destruction of the frame. The last has to stay last, because inner points
    // into the frame and is used at the start of each pass.
    const std::function<void(CView*)> interruptions[] = {
        [](CView*) { ReleaseCapture(); },
        [&](CView*) { SendMessageA(frame->getSystemWindow(), WM_MOUSEMOVE, 0, 0); },
        [&](CView* view) { inner->removeView(view); },
        [&](CView*) { frame.reset(); },
    };
    for (const auto& interrupt : interruptions) {
        inner->removeAll();
        CView* button = addTo<CKickButton>(inner, {0, 0, 10, 10}, &log, 7, nullptr);
        window.press({115, 125});
        interrupt(button);
        // Read before the real button goes up, so the change back to 0 and the end come from the
        // interruption alone. The later release must add nothing.
        EXPECT_EQ(log.take(), "begin 7, 7=1, 7=0, end 7");
        window.release();
        EXPECT_EQ(log.take(), "");
    }
}

TEST_F(Frame, ChildMayAddASiblingWhileItIsAttached) {
    struct Founder : CView {
        using CView::CView;
        bool attached(CViewContainer* parent) override {
            // Grows the parent's list while the parent is still attaching its children, so a loop
            // over that list cannot rely on iterators or on the count it started with.
            for (int i = 0; i < 8; ++i) parent->addView(std::make_unique<CView>(CRect()));
            return CView::attached(parent);
        }
    };
    auto page = std::make_unique<CViewContainer>(CRect());
    addTo<Founder>(page.get(), {});
    const CViewContainer* added = inner->addView(std::move(page));

    // Founder and its eight siblings, which also shows that attached ran exactly once.
    ASSERT_EQ(added->getNbViews(), 9);
    for (const auto& view : added->getViews()) EXPECT_EQ(view->getFrame(), frame.get());
}

TEST_F(Frame, ControlEndsItsOneEditOnceUnderTheTagItBeganWith) {
    auto* control = addTo<CControl>(inner, {}, &log, 1);
    control->endEdit();
    control->beginEdit();
    control->beginEdit();
    control->setTag(2);
    control->beginEdit();
    control->setTag(3);
    control->endEdit();
    control->endEdit();
    // The stray ends and the repeated begin under tag 1 leave no entry. Edit 1 is over before edit
    // 2 begins, and the last end names 2 although the tag is 3 by then.
    EXPECT_EQ(log.take(), "begin 1, end 1, begin 2, end 2");

    control->beginEdit();
    outer->removeView(inner);
    EXPECT_EQ(log.take(), "begin 3, end 3");
}

TEST_F(Frame, ClosingEndsEveryEditThatIsStillOpen) {
    // Ends an edit that was never begun, and so leaves nothing in the log.
    frame->endEdit(9);
    frame->beginEdit(4);
    frame->beginEdit(4);
    frame->endEdit(4);
    addTo<CControl>(inner, {}, &log, 1)->beginEdit();
    // Unlike a control, the frame counts begins: tag 4 was begun twice and ended once, so one end
    // is still due. The control's own edit is closed before it.
    frame.reset();
    EXPECT_EQ(log.take(), "begin 4, begin 4, end 4, begin 1, end 1, end 4");
}

}  // namespace
}  // namespace fenwix::test
