#pragma once

#include "editor/graph/Plot.h"
#include "gui/Canvas.h"

namespace fenwix {

/// The strip under the plot. It spans the whole frequency range and shows the zoom window as two
/// handles, by which the window is also dragged.
class OverviewStrip {
public:
    static constexpr int kHeight = 19;

    /// The frequency at column `x` of the strip.
    static double stripToFreq(const Plot& plot, double x);

    static void drawOverview(Canvas& canvas, const Plot& plot, const Pen& gridPen);

    /// Takes hold of the handle near column `x`, or of the window between the handles. False when
    /// there is nothing to hold.
    bool grab(const Plot& plot, double x);

    /// Moves what is held to column `x`.
    void drag(Plot& plot, double x) const;

    void release() { stripMode = Part::None; }
    bool isHeld() const { return stripMode != Part::None; }

private:
    enum class Part { None, LowerHandle, UpperHandle, Window };

    Part stripMode = Part::None;
};

}  // namespace fenwix
