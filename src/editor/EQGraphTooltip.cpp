/*
 * Shows a tooltip for the band under the pointer, fades it, and passes presses on its fields to a
 * direct edit, a menu or the value entry. Hovering sets tooltipBand and wakes the tooltip; each
 * frame draws it and then lowers tooltipAlpha, until the band is let go. What the last frame
 * showed is kept apart from what the next should show, so that the mouse code can tell whether
 * another frame is needed.
 */
#include <windows.h>
#include <algorithm>
#include <ctime>

#include "core/Plug.h"
#include "editor/EQGraph.h"
#include "editor/graph/TooltipPainter.h"

namespace fenwix {
namespace {

// Counted in frames, not in time: from 1, seven steps leave 0.09, the eighth is clamped to 0, and
// the ninth frame lets the band go.
constexpr float kFadePerFrame = 0.13F;

/// The clock counts whole seconds, so a band stays highlighted for one to two.
constexpr int kLingerSeconds = 1;

}  // namespace

int EQGraph::getParameterAtPoint(int x, int y) const {
    const std::optional<TooltipField> field = tooltipFieldAt({x, y});
    if (!field) return kNoParameter;
    return TooltipLayout::parameterOf(*field, Band::read(effect, tooltipBand));
}

CMouseEventResult EQGraph::trackTooltip(CPoint where) {
    if (isDragging()) return kMouseEventHandled;
    endAbandonedWheelEdit();
    forgetRemovedBands();
    // Tested before the handles, so that a handle beneath the tooltip cannot take it over while
    // the pointer is on its way to a field.
    if (isTooltipInUse() || layoutTooltip().surrounds(toLocal(where))) {
        wakeTooltip();
        return kMouseEventHandled;
    }

    // Kept because hitTestBand overwrites selectedBand, and a band just left may stay highlighted
    // a little longer.
    const int previousBand = selectedBand;
    hitTestBand(where, kHitDistanceSquared);
    if (selectedBand != kNoBand) {
        // Needs the old tooltipBand, so it has to run before the new one is stored.
        deselectHoveredBand();
        tooltipBand = selectedBand;
        selectionFlags.set(selectedBand);
        wakeTooltip();
        setDirty(true);
        return kMouseEventHandled;
    }

    // The fade advances with the frames, so it has to ask for them.
    if (drawnTooltipBand != kNoBand || drawnTooltipAlpha > 0) setDirty(true);
    const std::int64_t idleSeconds = _time64(nullptr) - tooltipTime;
    // With tooltipTime at 100, a clock of 101 still keeps the highlight and 102 ends it. A
    // negative difference means the clock was set back, and ends it too.
    if (idleSeconds >= 0 && idleSeconds <= kLingerSeconds) {
        selectedBand = previousBand;
    } else {
        deselectHoveredBand();
    }
    return kMouseEventHandled;
}

bool EQGraph::isTooltipInUse() const {
    return isDraggingValue || valueEntry.isEntryOpen() || typeMenu.isOpen() ||
           channelsMenu.isOpen();
}

TooltipLayout EQGraph::layoutTooltip() const {
    // No band, or one that is not shown in this channel view, gives an empty layout.
    if (tooltipBand == kNoBand) return {};
    const Band band = Band::read(effect, tooltipBand);
    if (!band.isShownIn(channelView)) return {};
    return TooltipLayout::layoutTooltip(band, handleOf(band.number), preferences.tooltipStyle(),
                                        plot);
}

std::optional<TooltipField> EQGraph::tooltipFieldAt(CPoint where) const {
    return isTooltipShown() ? layoutTooltip().fieldAt(toLocal(where)) : std::nullopt;
}

void EQGraph::wakeTooltip() {
    tooltipTime = _time64(nullptr);
    tooltipAlpha = 1;
    // Asks about the drawn alpha, as tooltipAlpha has just been set to 1. If the last frame was
    // already at full strength, no new one is needed.
    if (drawnTooltipAlpha < 1) setDirty(true);
}

/// A band that is selected only because the pointer rested on it leaves with its tooltip.
void EQGraph::deselectHoveredBand() {
    // A selection of several bands is left alone. If the single selected band is another one, the
    // reset changes nothing.
    if (selectionFlags.count() == 1 && tooltipBand != kNoBand) selectionFlags.reset(tooltipBand);
}

void EQGraph::drawTooltip() {
    // Noted before the early returns, so that a frame without a tooltip is recorded as well.
    // Otherwise trackTooltip would go on asking for frames on every move.
    drawnTooltipAlpha = tooltipAlpha;
    drawnTooltipBand = tooltipBand;
    if (!isTooltipShown()) return;
    const Band band = Band::read(effect, tooltipBand);
    if (!band.isShownIn(channelView)) return;

    const TooltipLayout layout = layoutTooltip();
    const Rgb colour = band.bandColour(plot.zoom, preferences.coloursByNumber());
    const TooltipPainter painter{workBitmap(), effect, band,   layout,
                                 font,         font2,  colour, tooltipAlpha};
    // Drawn first, so that the tooltip lies over the lines.
    if (preferences.showsCrosshairs()) painter.drawCrosshairs(plot);
    painter.drawTooltip();
}

void EQGraph::fadeTooltip() {
    // Held at its strength during a drag or an edit. Since renderFrame calls this after drawing, a
    // lower alpha shows only in the next frame.
    if (drag.isActive() || isTooltipInUse()) return;
    if (tooltipAlpha > 0) {
        tooltipAlpha = std::max(tooltipAlpha - kFadePerFrame, 0.0F);
        return;
    }
    // Reads tooltipBand, so it must come before that is cleared.
    deselectHoveredBand();
    tooltipBand = kNoBand;
}

CMouseEventResult EQGraph::pressTooltipField(TooltipField field, CPoint where, int buttons) {
    const Band band = Band::read(effect, tooltipBand);
    setDirty(true);
    switch (field) {
        case kTipState: edits.toggleBypass(band); break;
        case kTipOff:
            edits.setReal(band.parameter(kFieldState), kStateOff);
            forgetRemovedBands();
            break;
        case kTipChannels:
        case kTipType: {
            COptionMenu& menu = field == kTipType ? typeMenu : channelsMenu;
            placeOnField(menu, field);
            return menu.onMouseDown(where, buttons);
        }
        default: {
            placeValueEntry(field);
            const CMouseEventResult result = valueEntry.onMouseDown(where, buttons);
            // While this is set, onMouseMoved and onMouseUp pass their events to the value entry.
            // Any other result means that no drag follows, so it must stay false.
            isDraggingValue = result == kMouseEventHandled;
            return result;
        }
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void EQGraph::placeOnField(CControl& editor, TooltipField field) {
    // The layout is relative to the graph, so it is moved by the view's origin to where the
    // control belongs.
    const CRect area = layoutTooltip().fields[field].movedBy(getViewSize().topLeft());
    editor.setViewSize(area, false);
    editor.setMouseableArea(area);
    editor.setTag(TooltipLayout::parameterOf(field, Band::read(effect, tooltipBand)));
}

/// The editor does not know this control, so what it gives the others comes from here.
void EQGraph::placeValueEntry(TooltipField field) {
    // Must come first: it sets the tag by which the default and the value are looked up.
    placeOnField(valueEntry, field);
    valueEntry.setDefaultValue(effect.getParameterDefault(valueEntry.getTag()));
    valueEntry.setWheelInc(getWheelInc());
    valueEntry.setValue(effect.getParameter(valueEntry.getTag()));
    valueEntry.setDirty(false);
}

}  // namespace fenwix
