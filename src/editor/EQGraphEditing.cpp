/*
 * Turns mouse presses, moves and releases on the graph into edits of bands, the selection and the
 * zoom. A press is hit-tested first, then goes to the strip, to a tooltip field, to a command that
 * creates, bypasses or removes bands, or to grab, which starts a rubber band or a band drag. Moves
 * go to whichever of these gestures is under way. A release ends it through endDrag, and counts as
 * a click if a band was pressed and no move followed. The steps share selectedBand, selectionFlags
 * and drag, so the hit test has to come before anything that reads selectedBand.
 */
#include <algorithm>

#include "core/Plug.h"
#include "editor/EQGraph.h"
#include "editor/graph/NewBand.h"
#include "vstgui/CFrame.h"

namespace fenwix {
namespace {

constexpr int kSecondaryButtons = kRButton | kApple;

/// A press with one of these creates, bypasses or removes a band.
constexpr int kCommandButtons = kControl | kDoubleClick;

/// A host that pumps messages while it takes a change would have the drags of all its editors
/// interrupt themselves.
bool gIsHandlingDrag = false;

// Marks a drag step as running for as long as it is in scope, whichever way the scope is left. The
// destructor clears the flag instead of restoring it, so two of these must not be nested;
// onMouseMoved makes one only while the flag is down.
struct HandlingDrag {
    HandlingDrag() { gIsHandlingDrag = true; }
    ~HandlingDrag() { gIsHandlingDrag = false; }
};

}  // namespace

// Buttons that make a drag audition the band. This and altButtons hand out the same two sets,
// exchanged by the preference, so that no button has both meanings.
int EQGraph::listenButtons() const {
    return preferences.swapsAltAndRight() ? kAlt : kSecondaryButtons;
}

int EQGraph::altButtons() const {
    return preferences.swapsAltAndRight() ? kSecondaryButtons : kAlt;
}

// Runs the action on every selected band and on extraBand, selected or not. The set is a copy:
// selectionFlags itself does not gain extraBand. Each band is read just before its own action, so
// it reflects the edits made to the bands before it.
void EQGraph::forSelectionAnd(int extraBand, auto action) {
    forEachBand(BandSet(selectionFlags).set(extraBand),
                [&](int band) { action(Band::read(effect, band)); });
}

CMouseEventResult EQGraph::onMouseDown(CPoint where, int buttons) {
    // A further button pressed during a gesture is swallowed; otherwise it would run the hit test
    // again and replace the band being dragged.
    if (isDragging() || isDraggingValue) return kMouseEventHandled;
    if ((buttons & (kLButton | altButtons() | listenButtons())) == 0) return kMouseEventNotHandled;

    endWheelEdit();
    forgetRemovedBands();
    hitTestBand(where, kHitDistanceSquared);
    // The strip gets a press only when no band was hit, so a handle close to the bottom edge can
    // still be grabbed.
    if (selectedBand == kNoBand && toLocal(where).y >= plot.plotHeight) {
        return pressStrip(where, buttons);
    }
    // Comes before the commands and grab, so a tooltip field takes the press even if a handle lies
    // under it.
    if (const auto field = tooltipFieldAt(where)) return pressTooltipField(*field, where, buttons);
    if ((buttons & kCommandButtons) == 0) return grab(where, buttons);

    setDirty(true);
    if (selectedBand == kNoBand) {
        // With every slot in use this leaves selectedBand at kNoBand, and the grab at the end
        // starts a rubber band instead.
        createBand(where);
    } else if ((buttons & kAlt) != 0) {
        forSelectionAnd(selectedBand, [this](const Band& band) {
            edits.setReal(band.parameter(kFieldState), kStateOff);
        });
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    } else {
        // Unless the selection is sticky, the press goes on to grab, so one press can bypass a
        // band and drag it.
        forSelectionAnd(selectedBand, [this](const Band& band) { edits.toggleBypass(band); });
        if (preferences.selectionIsSticky()) {
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        }
    }
    return grab(where, buttons);
}

CMouseEventResult EQGraph::pressStrip(CPoint where, int buttons) {
    if ((buttons & kRButton) != 0) {
        plot.zoom.showAll();
        setNeedsRebuild(true);
    } else if (strip.grab(plot, toLocal(where).x)) {
        // Handled as a move at once, so that the strip responds to the press itself and not just
        // to the first movement.
        return onMouseMoved(where, buttons);
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void EQGraph::createBand(CPoint where) {
    const Bands bands = readBands(effect);
    const auto slot = std::ranges::find(bands, false, &Band::exists);
    if (slot == bands.end()) return;

    // The band is switched on last, so that the slot's old settings are never heard.
    const NewBand settings = NewBand::at(toPlot(where), plot, preferences);
    // The type is passed as a choice counted from kTypePeak, so a peak is choice 0.
    edits.choose(slot->parameter(kFieldChannels), static_cast<int>(channelView));
    edits.choose(slot->parameter(kFieldType), settings.type - kTypePeak);
    edits.setReal(slot->parameter(kFieldGain), settings.gain);
    edits.setReal(slot->parameter(kFieldFrequency), settings.frequency);
    edits.setReal(slot->parameter(kFieldQ), settings.q);
    for (const BandField field : {kFieldShift, kFieldSlope}) {
        edits.set(slot->parameter(field), effect.getParameterDefault(slot->parameter(field)));
    }
    edits.set(slot->parameter(kFieldState), 1);
    selectedBand = slot->number;
    grabOffsetX = 0;
}

CMouseEventResult EQGraph::grab(CPoint where, int buttons) {
    if (selectedBand == kNoBand) {
        // Both corners start at the pointer. The move that follows clears the selection unless
        // Shift is held, which is how a click on empty graph deselects.
        rubberBand = RubberBand{toLocal(where), toLocal(where)};
        return onMouseMoved(where, buttons);
    }
    dotAtDown = handleOf(selectedBand);
    movedSinceDown = false;
    beginDrag(where, buttons);
    setCursorVisible(false, true);
    return kMouseEventHandled;
}

// Also called in the middle of a drag when the modifiers change. It leaves dotAtDown and
// movedSinceDown alone, because those belong to the press.
void EQGraph::beginDrag(CPoint where, int buttons) {
    if (CFrame* frame = getFrame()) frame->setFocusView(this);
    downButtons = buttons;
    tooltipAlpha = 1;
    drag.begin({.band = selectedBand,
                .selection = selectionFlags,
                .pointer = toPlot(where),
                .grabOffsetX = grabOffsetX,
                .isAlternative = (buttons & altButtons()) != 0,
                .fineDrag = (buttons & kShift) != 0,
                .auditions = (buttons & listenButtons()) != 0});
}

CMouseEventResult EQGraph::onMouseMoved(CPoint where, int buttons) {
    if (buttons == 0) endWheelEdit();
    if (isDraggingValue) return valueEntry.onMouseMoved(where, buttons);
    if (where != lastMouse) wheelField.reset();
    movedSinceDown = true;
    lastMouse = where;

    if ((buttons & (kLButton | kRButton)) == 0) return trackTooltip(where);
    if (rubberBand) {
        stretchRubberBand(where, buttons);
    } else if (strip.isHeld()) {
        strip.drag(plot, toLocal(where).x);
        // A move that arrives while a step is still being handled is dropped. The next one catches
        // up, since the drag is given the pointer's position and not a distance.
        setNeedsRebuild(true);
    } else if (drag.isActive() && !gIsHandlingDrag) {
        const HandlingDrag handling;
        dragBand(where, buttons);
    }
    return kMouseEventHandled;
}

void EQGraph::dragBand(CPoint where, int buttons) {
    // Another modifier means another kind of drag, which starts from where this one has got to.
    if (buttons != downButtons) beginDrag(where, buttons);
    wakeTooltip();
    followSampleRate();
    drag.moveTo(toPlot(where));
    setDirty(true);
}

void EQGraph::stretchRubberBand(CPoint where, int buttons) {
    rubberBand->corner = toLocal(where);
    // Without Shift the selection is rebuilt on each move, so bands the rectangle has left drop
    // out. With Shift it only grows.
    if ((buttons & kShift) == 0) selectionFlags.reset();
    for (const Band& band : readBands(effect)) {
        if (band.isShownIn(channelView) && rubberBand->encloses(handleOf(band.number))) {
            selectionFlags.set(band.number);
        }
    }
    setDirty(true);
}

CMouseEventResult EQGraph::onMouseUp(CPoint where, int buttons) {
    endWheelEdit();
    if (isDraggingValue) {
        isDraggingValue = false;
        return valueEntry.onMouseUp(where, buttons);
    }
    // Has to be read before endDrag, which ends the drag. endDrag also clears selectedBand, so the
    // clicked band is taken from drag.
    const bool wasClick = drag.isActive() && !movedSinceDown;
    endDrag();
    if (wasClick) clickBand(drag.band());
    return kMouseEventHandled;
}

CMouseEventResult EQGraph::onMouseExited(CPoint /*where*/, int /*buttons*/) {
    endWheelEdit();
    return kMouseEventHandled;
}

void EQGraph::clickBand(int clicked) {
    const bool isSecondary = (downButtons & listenButtons()) != 0;
    // A press with a command button has already edited the bands, so its release must not act on
    // them again.
    if (isSecondary && (downButtons & kCommandButtons) == 0) {
        forSelectionAnd(clicked, [this](const Band& band) {
            const RightClickAction action = preferences.rightClickAction();
            const int gain = band.parameter(kFieldGain);
            // Mirrors the normalised gain about its middle: 0.75 becomes 0.25, and 0.5 stays.
            if (action == RightClickAction::Invert) edits.set(gain, 1 - effect.getParameter(gain));
            if (action == RightClickAction::Bypass) edits.toggleBypass(band);
        });
    }
    // A plain click first narrows the selection to the clicked band, then flips it. With bands 1
    // and 3 selected, clicking 2 leaves only 2, and clicking 3 leaves none. A fine or secondary
    // click skips the narrowing, so clicking 2 gives 1, 2 and 3.
    if (!isSecondary && !drag.isFine()) selectionFlags &= BandSet().set(clicked);
    selectionFlags.flip(clicked);
    tooltipBand = clicked;
}

/// Ends whichever drag is under way.
void EQGraph::endDrag() {
    if (drag.isActive()) {
        drag.end();
        // A hidden pointer comes back on the handle, wherever that has gone.
        const PlotPoint dot = handleOf(drag.band());
        // Moving by the handle's own travel since the press keeps the pointer as far from its
        // centre as it was then.
        moveSavedCursor(dot.x - dotAtDown.x, dot.y - dotAtDown.y);
        setCursorVisible(true, true);
    }
    rubberBand.reset();
    strip.release();
    selectedBand = kNoBand;
    setDirty(true);
}

void EQGraph::endGestures() {
    // The release would count as a click, with whatever a click does to the band.
    movedSinceDown = true;
    onMouseUp(lastMouse, 0);
    if (isTooltipInUse()) getFrame()->setFocusView(nullptr);
}

}  // namespace fenwix
