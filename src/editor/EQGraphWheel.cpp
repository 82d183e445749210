#include <utility>

#include "core/Plug.h"
#include "editor/EQGraph.h"
#include "vstgui/CFrame.h"

namespace fenwix {
namespace {

/// At a wheel increment of 1, a notch moves a value as far as this many rows are of the plot.
constexpr double kRowsPerNotch = 1.5;
constexpr double kFineSpeed = 0.1;

/// The slope moves in coarse steps, each of which would take too many notches.
constexpr double kSlopeSpeed = 2;

BandField wheelFieldOf(const Band& band, int buttons, const GraphPreferences& preferences) {
    if ((buttons & kControl) != 0) {
        return preferences.controlWheelSetsGain() ? kFieldGain : kFieldFrequency;
    }
    return band.isPassFilter() && !preferences.filterDragsQ() ? kFieldSlope : kFieldQ;
}

}  // namespace

bool EQGraph::onWheel(CPoint where, float distance, int buttons) {
    if (isTooltipInUse()) return true;
    forgetRemovedBands();
    if (wheelTooltipField(where, distance, buttons)) return true;

    for (int band = 0; band < kNumBands && selectedBand == kNoBand; ++band) {
        if (selectionFlags[band]) selectedBand = band;
    }
    if (selectedBand == kNoBand) hitTestBand(where, kHitDistanceSquared);

    if (selectedBand != kNoBand) {
        wheelBands(distance, buttons);
    } else if (preferences.wheelZooms()) {
        wheelZoom(where, distance, buttons);
    }
    return true;
}

/// The tooltip moves with its band, so what the wheel has begun to turn keeps it until the pointer
/// moves, whatever slides under the pointer meanwhile.
bool EQGraph::wheelTooltipField(CPoint where, float distance, int buttons) {
    if (!wheelField && wheelParam == kNoParameter && !isDragging()) {
        wheelField = tooltipFieldAt(where);
    }
    if (wheelField < kTipFrequency || !isTooltipShown() || !layoutTooltip().has(*wheelField)) {
        wheelField.reset();
        return false;
    }
    placeValueEntry(*wheelField);
    valueEntry.onWheel(valueEntry.getViewSize().centre(), distance, buttons);
    wakeTooltip();
    return true;
}

void EQGraph::wheelZoom(CPoint where, float distance, int buttons) {
    if ((buttons & kControl) != 0) {
        plot.zoom.pan(distance);
    } else {
        plot.zoom.zoomTowards(OverviewStrip::stripToFreq(plot, toLocal(where).x), distance);
    }
    setNeedsRebuild(true);
}

void EQGraph::wheelBands(float distance, int buttons) {
    const Band band = Band::read(effect, selectedBand);
    const BandField field = wheelFieldOf(band, buttons, preferences);
    if (CFrame* frame = getFrame()) frame->setFocusView(this);
    if (wheelParam != band.parameter(field)) {
        endWheelEdit();
        wheelParam = band.parameter(field);
        edits.begin(wheelParam, (buttons & altButtons()) != 0);
    }
    movedSinceDown = true;
    wakeTooltip();

    double change = -kRowsPerNotch * distance * getWheelInc() / plot.plotHeight;
    if (field == kFieldQ && preferences.invertsQ()) change = -change;
    if (field == kFieldSlope) change *= kSlopeSpeed;
    if ((buttons & kShift) != 0) change *= kFineSpeed;

    edits.stepBy(band.parameter(field), change);
    forEachBand(BandSet(selectionFlags).reset(band.number), [&](int other) {
        const int parameter = bandParameter(other, field);
        edits.set(parameter, effect.getParameter(parameter) + change);
    });
    setDirty(true);
}

void EQGraph::endWheelEdit() {
    if (wheelParam != kNoParameter) edits.end(std::exchange(wheelParam, kNoParameter));
}

/// The wheel also arrives when the frame does not count the pointer as being on the graph: while
/// another control is dragged, or before the first move in a new window. No exit follows then.
void EQGraph::endAbandonedWheelEdit() {
    CFrame* frame = getFrame();
    if (wheelParam == kNoParameter || !frame) return;
    if (frame->getViewAt(frame->getCurrentMouseLocation(), true) != this) endWheelEdit();
}

}  // namespace fenwix
