#pragma once

#include "editor/graph/Plot.h"
#include "gui/Canvas.h"
#include "vstgui/Geometry.h"

namespace fenwix {

/// The rectangle that is dragged open to select bands. Its corners are in the graph's coordinates.
struct RubberBand {
    CPoint start;
    CPoint corner;

    CRect area() const { return CRect(start.x, start.y, corner.x, corner.y).normalised(); }

    /// Whether the pixel of a handle lies inside it, edges included.
    bool encloses(PlotPoint handle) const;

    void draw(Canvas& canvas) const;
};

}  // namespace fenwix
