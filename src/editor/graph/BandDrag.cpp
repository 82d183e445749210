#include "editor/graph/BandDrag.h"

#include <algorithm>
#include <cmath>

#include "core/Plug.h"

namespace fenwix {
namespace {

constexpr double kFineSpeed = 0.1;
constexpr double kLargestGain = 36;

/// The share of their range that Q and Shift travel while the pointer crosses the plot.
constexpr double kRangePerCrossing = 0.5;

}  // namespace

/// The grabbed band comes first: it is the one that is auditioned, and that the others follow.
void BandDrag::forEachInGroup(auto action) const {
    action(start[grip.band]);
    forEachBand(BandSet(grip.selection).reset(grip.band), [&](int band) { action(start[band]); });
}

void BandDrag::begin(const Grip& newGrip) {
    end();
    dragging = true;
    grip = newGrip;
    start = readBands(effect);
    prevPointer = grip.pointer;
    chooseFields();
    forEachInGroup([this](const Band& band) {
        const bool audition = grip.auditions && band.number == grip.band;
        edits.begin(band.parameter(fieldX), audition);
        edits.begin(band.parameter(fieldY), audition);
    });
}

void BandDrag::end() {
    if (!dragging) return;
    dragging = false;
    forEachInGroup([this](const Band& band) {
        edits.end(band.parameter(fieldX));
        edits.end(band.parameter(fieldY));
    });
}

void BandDrag::chooseFields() {
    const Band& band = start[grip.band];
    fieldX = kFieldFrequency;
    if (grip.isAlternative) fieldX = band.isShelf() ? kFieldShift : kFieldQ;

    if (band.isPassFilter()) {
        fieldY = grip.isAlternative == preferences.filterDragsQ() ? kFieldSlope : kFieldQ;
    } else {
        fieldY = band.hasGain() && !grip.isAlternative ? kFieldGain : kFieldQ;
    }
}

void BandDrag::moveTo(PlotPoint pointer) {
    if (!dragging) return;
    const double speed = grip.fineDrag ? kFineSpeed : 1;
    const double across = speed * (pointer.x - prevPointer.x) / plot.columnCount;
    const double down = speed * (pointer.y - prevPointer.y) / plot.plotHeight;
    prevPointer = pointer;

    if (fieldX == kFieldFrequency) {
        dragFrequency(std::lerp(grip.pointer.x, pointer.x, speed) + grip.grabOffsetX);
    } else {
        dragBy(fieldX, kRangePerCrossing * across);
    }

    if (fieldY == kFieldGain) {
        dragGain(std::lerp(grip.pointer.y, pointer.y, speed));
    } else if (fieldY == kFieldSlope) {
        dragBy(fieldY, down);
    } else {
        dragBy(fieldY, kRangePerCrossing * (preferences.invertsQ() ? down : -down));
    }
}

void BandDrag::dragFrequency(double x) {
    // The others follow what the grabbed band really did: once it has stopped at the end of its
    // range, they must stop too.
    double ratio = 1;
    forEachInGroup([&](const Band& band) {
        const int parameter = band.parameter(kFieldFrequency);
        const double before = effect.getParameterReal(parameter);
        if (band.number != grip.band) return edits.stepToReal(parameter, before * ratio);
        edits.stepToReal(parameter, plot.visibleFreqAt(x));
        ratio = effect.getParameterReal(parameter) / before;
    });
}

/// Slows the grabbed band down so that the largest gain of the group keeps pace with the pointer.
double BandDrag::gainScale() const {
    const double grabbed = std::abs(start[grip.band].gain);
    double largest = grabbed;
    forEachInGroup([&](const Band& band) {
        if (band.hasGain()) largest = std::max<double>(largest, std::abs(band.gain));
    });
    return grabbed == 0 ? 1 : grabbed / largest;
}

/// The gains keep their proportions. A band at 0 dB has none, so then they keep their differences.
/// Either way the whole group stops when its first band reaches the end of the range.
void BandDrag::dragGain(double y) {
    const double grabbed = start[grip.band].gain;
    const double wanted = grabbed + (plot.yToDb(y) - grabbed) * gainScale();
    double offset = grabbed == 0 ? wanted : 0;
    double factor = grabbed == 0 ? 1 : wanted / grabbed;

    forEachInGroup([&](const Band& band) {
        if (!band.hasGain()) return;
        offset = std::clamp(offset, -kLargestGain - band.gain, kLargestGain - band.gain);
        if (std::abs(band.gain * factor) > kLargestGain) {
            factor = std::copysign(kLargestGain / band.gain, factor);
        }
    });
    forEachInGroup([&](const Band& band) {
        edits.stepToReal(band.parameter(kFieldGain), band.gain * factor + offset);
    });
}

void BandDrag::dragBy(BandField field, double change) {
    forEachInGroup([&](const Band& band) { edits.stepBy(band.parameter(field), change); });
}

}  // namespace fenwix
