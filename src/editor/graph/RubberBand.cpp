/*
 * Tests handles against the selection rectangle and paints it as a half-transparent veil with a
 * solid edge, working from area(), so the drag may run in any direction.
 */
#include "editor/graph/RubberBand.h"

namespace fenwix {
namespace {

constexpr Pen kEdgePen{Rgb::grey(255)};
constexpr Pen kVeilPen{Rgb::grey(255), 0.5F};

}  // namespace

bool RubberBand::encloses(PlotPoint handle) const {
    // The cast drops the fraction, so a handle at 10.9 counts as pixel 10.
    return area().containsInclusive({static_cast<int>(handle.x), static_cast<int>(handle.y)});
}

void RubberBand::draw(Canvas& canvas) const {
    const auto left = static_cast<float>(area().left);
    const auto right = static_cast<float>(area().right);
    const int top = area().top;
    const int bottom = area().bottom;
    for (int row = top; row <= bottom; ++row) {
        canvas.drawHorizontalLineAA(left + 0.5F, right - 0.5F, static_cast<float>(row) - 0.5F,
                                    row == top || row == bottom ? kEdgePen : kVeilPen);
    }
    // The rows stop one pixel short of these two lines.
    for (const float x : {left - 0.5F, right + 0.5F}) {
        canvas.drawVerticalLineAA(x, static_cast<float>(top) - 0.5F,
                                  static_cast<float>(bottom) + 0.5F, kEdgePen);
    }
}

}  // namespace fenwix
