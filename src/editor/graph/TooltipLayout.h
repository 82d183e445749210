#pragma once

#include <array>
#include <optional>

#include "editor/EQGraphPrefs.h"
#include "editor/graph/Bands.h"
#include "vstgui/Geometry.h"

namespace fenwix {

/// The fields of a tooltip. The first four make one row; the rest show values.
enum TooltipField : int {
    kTipState,
    kTipChannels,
    kTipType,
    kTipOff,
    kTipFrequency,
    kTipGain,  ///< The slope, for a high-pass or low-pass.
    kTipQ,
    kTipShift,
    kTipFieldCount,
};

/// In the graph's coordinates. A field that the tooltip lacks is all zero.
using TooltipFieldRects = std::array<CRect, kTipFieldCount>;

/// Where the fields of one band's tooltip lie: near its handle, and inside the plot.
struct TooltipLayout {
    static constexpr int kScatteredRowHeight = 18;
    static constexpr int kListRowHeight = 16;

    static TooltipLayout layoutTooltip(const Band& band, PlotPoint handle, TooltipStyle style,
                                       const Plot& plot);

    /// The parameter of `band` that a field edits.
    static int parameterOf(TooltipField field, const Band& band);

    TooltipStyle style = TooltipStyle::None;
    CPoint anchor;  ///< The pixel of the handle.
    TooltipFieldRects fields;

    bool has(int field) const { return !fields[field].isEmpty(); }

    /// Edges belong to a field, and a shared edge to the later one.
    std::optional<TooltipField> fieldAt(CPoint point) const;

    /// The smallest rectangle around all the fields.
    CRect bounds() const;
    bool surrounds(CPoint point) const;
};

}  // namespace fenwix
