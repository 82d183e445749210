/*
 * Draws the whole frequency range as a strip with a handle at each end of the visible window, and
 * lets the window be changed by dragging. A grab records which part was hit without moving it, and
 * later drags act on that part and change the plot's zoom directly. Handles are placed, and
 * pointer positions read, over the same travel, so that the two agree.
 */
#include "editor/graph/OverviewStrip.h"

#include <algorithm>
#include <cmath>

namespace fenwix {
namespace {

/// The handles travel between two margins of this width, and on the row of this height.
constexpr float kMiddle = OverviewStrip::kHeight / 2.0F;

constexpr int kHandleReach = 4;
constexpr double kGrabDistance = 16;
constexpr Pen kFramePen{Rgb::grey(128)};
constexpr Pen kHandlePen{{76, 160, 223}};

int travelOf(const Plot& plot) {
    // Half the strip's height is kept free at each end. The result is a divisor in stripToFreq, so
    // it must not fall to 0 on a narrow plot.
    return std::max(plot.columnCount - OverviewStrip::kHeight, 1);
}

float handleCentre(const Plot& plot, double frequency) {
    const double column = std::floor(plot.zoom.shareOfFullRange(frequency) * travelOf(plot));
    return static_cast<float>(column) + kMiddle;
}

void drawGrid(Canvas& canvas, const Plot& plot, const Pen& pen) {
    const ZoomWindow& zoom = plot.zoom;
    for (double decade = ZoomWindow::kLowestFrequency; decade <= zoom.nyquist(); decade *= 10) {
        for (int digit = 1; digit < 10 && digit * decade <= zoom.nyquist(); ++digit) {
            const double x = zoom.shareOfFullRange(digit * decade) * plot.columnCount;
            canvas.drawVerticalLineAA(static_cast<float>(x), 0, OverviewStrip::kHeight - 1, pen);
        }
    }
}

void drawFrame(Canvas& canvas, float width) {
    constexpr float kTop = 0.5F;
    constexpr float kBottom = OverviewStrip::kHeight - 0.5F;
    for (const float y : {kTop, kBottom}) canvas.drawHorizontalLineAA(0, width, y, kFramePen);
    for (const float x : {0.5F, width - 0.5F}) {
        canvas.drawVerticalLineAA(x, kTop, kBottom, kFramePen);
    }
}

/// Two triangles that point at each other, joined by a line.
void drawHandles(Canvas& canvas, float lower, float upper) {
    for (int offset = -kHandleReach; offset <= kHandleReach; ++offset) {
        const auto inwards = static_cast<float>(offset);
        // Shrinks from kHandleReach at the outer edge to 0 at the inner one: offset -4 reaches 4
        // up and down, offset 0 reaches 2, and offset 4 is the tip. The upper handle is mirrored
        // by subtracting the same offset.
        const float reach = (kHandleReach - inwards) / 2;
        for (const float x : {lower + inwards, upper - inwards}) {
            canvas.drawVerticalLineAA(x, kMiddle - reach, kMiddle + reach, kHandlePen);
        }
    }
    constexpr float kTip = kHandleReach - 0.5F;
    canvas.drawHorizontalLineAA(lower + kTip, upper - kTip, kMiddle, kHandlePen);
}

}  // namespace

double OverviewStrip::stripToFreq(const Plot& plot, double x) {
    // Undoes handleCentre, apart from its rounding down to a whole column.
    return plot.zoom.frequencyAtShare((x - kMiddle) / travelOf(plot));
}

void OverviewStrip::drawOverview(Canvas& canvas, const Plot& plot, const Pen& gridPen) {
    canvas.clear();
    drawGrid(canvas, plot, gridPen);
    drawFrame(canvas, static_cast<float>(plot.columnCount));
    drawHandles(canvas, handleCentre(plot, plot.zoom.low()), handleCentre(plot, plot.zoom.high()));
}

bool OverviewStrip::grab(const Plot& plot, double x) {
    const double lower = handleCentre(plot, plot.zoom.low());
    const double upper = handleCentre(plot, plot.zoom.high());
    // The lower handle is tried first, so it wins where both are within reach. Each can also be
    // grabbed from just outside the window.
    if (std::abs(x - lower) < kGrabDistance) {
        stripMode = Part::LowerHandle;
    } else if (std::abs(x - upper) < kGrabDistance) {
        stripMode = Part::UpperHandle;
    } else {
        // Reached only at 16 pixels or more from both handles, so a narrow window can be grabbed
        // by its handles alone.
        stripMode = lower < x && x < upper ? Part::Window : Part::None;
    }
    return isHeld();
}

void OverviewStrip::drag(Plot& plot, double x) const {
    const double frequency = stripToFreq(plot, x);
    switch (stripMode) {
        case Part::LowerHandle: return plot.zoom.setLow(frequency);
        case Part::UpperHandle: return plot.zoom.setHigh(frequency);
        // The pointer's frequency is passed as the new centre, and no offset from the place of the
        // grab is kept.
        case Part::Window: return plot.zoom.centreOn(frequency);
        case Part::None: return;
    }
}

}  // namespace fenwix
