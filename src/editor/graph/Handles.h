#pragma once

#include "editor/EQGraphPrefs.h"
#include "editor/graph/Bands.h"
#include "gui/BitmapFont.h"
#include "gui/Canvas.h"

namespace fenwix {

/// Draws the dot by which a band is grabbed. That of a selected band is larger and may carry the
/// band's number.
void drawHandle(Canvas& canvas, const Band& band, const BandPosition& position, bool isSelected,
                const Plot& plot, const GraphPreferences& preferences, const BitmapFont& font);

}  // namespace fenwix
