#pragma once

#include <string_view>

#include "editor/graph/TooltipLayout.h"
#include "gui/BitmapFont.h"
#include "gui/Canvas.h"

namespace fenwix {

/// Draws one band's tooltip, for one frame.
struct TooltipPainter {
    Canvas& canvas;
    const Plug& effect;
    const Band& band;
    const TooltipLayout& layout;
    const BitmapFont& smallFont;
    const BitmapFont& largeFont;
    Rgb colour;
    float opacity;

    /// Lines from the edges of the plot to just short of the handle.
    void drawCrosshairs(const Plot& plot) const;

    void drawTooltip() const;

private:
    bool isList() const { return layout.style == TooltipStyle::List; }

    void drawRoundedBox(const CRect& box) const;
    void fillRoundedBox(const CRect& box, int rows) const;
    void drawTooltipField(TooltipField field) const;
    void drawName(TooltipField field, std::string_view name) const;
    void drawDividers() const;
};

}  // namespace fenwix
