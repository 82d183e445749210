#pragma once

#include <span>
#include <vector>

#include "vstgui/CFontDesc.h"
#include "vstgui/CMenuItem.h"
#include "vstgui/Geometry.h"

/// Where a pop-up menu and its entries lie, in the frame's coordinates.
struct MenuLayout {
    static constexpr CFontDesc kFont = kNormalFont;
    /// The room for the tick, left of an entry's title.
    static constexpr int kTickWidth = 20;

    /// Puts the menu under `anchor`, or above it, or else wherever it fits in `bounds`. A menu that
    /// is too tall gets more columns, so that every entry can be seen and none needs scrolling to.
    MenuLayout(std::span<const CMenuItem> entries, const CRect& anchor, const CRect& bounds);

    /// The entry at `point`, or -1.
    int entryAt(CPoint point) const;

    CRect panel;
    std::vector<CRect> rows;
    int entriesPerColumn;
};
