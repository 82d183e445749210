#pragma once

#include "editor/EQGraphPrefs.h"
#include "editor/graph/Bands.h"
#include "gui/BitmapFont.h"
#include "gui/Canvas.h"

namespace fenwix {

/// Everything that decides what a handle draws: two handles that look the same draw the same
/// pixels over the same picture.
struct HandleLooks {
    Rgb colour;
    bool isBypassed = false;
    float x = 0;
    float y = 0;
    float curveY = 0;  ///< Where the stem from the dot meets the band's curve.
    int radius = 0;
    int shownNumber = 0;  ///< Counts from 1; 0 when the handle carries no number.

    bool operator==(const HandleLooks&) const = default;
};

/// The dot by which a band is grabbed. That of a selected band is larger and may carry the band's
/// number.
HandleLooks looksOfHandle(const Band& band, const BandPosition& position, bool isSelected,
                          const Plot& plot, const GraphPreferences& preferences);

void drawHandle(Canvas& canvas, const HandleLooks& looks, const BitmapFont& font);

}  // namespace fenwix
