#pragma once

#include "editor/EQGraphPrefs.h"
#include "editor/graph/Plot.h"
#include "gui/BitmapFont.h"
#include "gui/CDIB.h"

namespace fenwix {

/// The pen of the grid lines, in the plot and in the overview strip.
Pen gridPen(const GraphPreferences& preferences);

/// Draws what lies behind the curves: the backdrop, both grids and their labels.
void drawBackground(CDIB& canvas, const Plot& plot, const GraphPreferences& preferences,
                    const BitmapFont& font);

}  // namespace fenwix
