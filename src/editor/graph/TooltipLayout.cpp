/*
 * Works out the rectangles of one band's tooltip. layoutTooltip reduces the handle to a pixel,
 * then either scatters the fields around it, with FieldFitter moving those that overhang the plot,
 * or stacks them as a list. Hit tests and bounds read only the finished rectangles, and an empty
 * one tells them that a field is absent.
 */
#include "editor/graph/TooltipLayout.h"

#include <algorithm>
#include <span>

namespace fenwix {
namespace {

/// The scattered fields, relative to the handle.
constexpr TooltipFieldRects kScatteredFields = {
    CRect(-95, 28, -70, 46),  CRect(-70, 28, 0, 46),  CRect(0, 28, 70, 46), CRect(70, 28, 95, 46),
    CRect(-35, -43, 35, -25), CRect(-95, -9, -25, 9), CRect(25, -9, 95, 9), CRect(105, -9, 175, 9),
};
constexpr int kScatteredGap = 10;

/// The edges of the fields in the list's first row, relative to its middle.
constexpr std::array kListColumns = {-55, -40, 0, 40, 55};
constexpr int kListHalfWidth = kListColumns.back();
constexpr int kListRightMargin = 2;
constexpr int kListGapAbove = 16;
constexpr int kListGapBelow = 14;

bool bandHas(int field, const Band& band) {
    if (field == kTipGain) return band.type != kTypeNotch;
    return field != kTipShift || band.isShelf();
}

void shift(CRect& rect, int dx, int dy) {
    rect = rect.movedBy({dx, dy});
}

/// Moves scattered fields that hang over an edge of the plot to where they hide no other field.
class FieldFitter {
public:
    FieldFitter(TooltipLayout& layout, const Plot& plot)
        : layout(layout), fields(layout.fields), plot(plot) {}

    // Absent fields are all zero, so the passes, which look for edges beyond the plot, leave them
    // as they are.
    void fit() {
        fitLeft();
        fitRight();
        fitTop();
        fitBottom();
    }

private:
    void moveRow(int dx, int dy) {
        for (int field = kTipState; field <= kTipOff; ++field) shift(fields[field], dx, dy);
    }

    /// The fields level with the handle.
    std::span<CRect> sideFields() { return std::span(fields).subspan(kTipGain); }

    void fitLeft() {
        moveRow(std::max(-fields[kTipState].left, 0), 0);
        shift(fields[kTipFrequency], std::max(-fields[kTipFrequency].left, 0), 0);
        for (CRect& field : sideFields()) {
            if (field.left >= 0) continue;
            // The field jumps past the rightmost of its neighbours. With the handle at column 60,
            // gain starts at -35; Q ends at 155, so without a shift field gain moves to column
            // 165.
            const int rightmost = std::ranges::max(sideFields(), {}, &CRect::right).right;
            shift(field, rightmost + kScatteredGap - field.left, 0);
        }
    }

    void fitRight() {
        const auto shiftInside = [this](const CRect& field) {
            return std::min(lastColumn() - field.right, 0);
        };
        // The outermost field goes first, and each one that overhangs takes the free place left of
        // the others. In 800 columns with the handle at 750, shift gets its right edge at 645 and
        // so starts at 575; Q, which would end at 845, then ends at 565.
        for (const int field : {kTipShift, kTipQ, kTipGain}) {
            if (shiftInside(fields[field]) == 0) continue;
            shift(fields[field], freeRightEdge() - fields[field].right, 0);
        }
        shift(fields[kTipFrequency], shiftInside(fields[kTipFrequency]), 0);
        moveRow(shiftInside(fields[kTipOff]), 0);
    }

    /// Where the right edge of one more field left of the handle would be.
    int freeRightEdge() const {
        // Without a gain field, its usual place is free.
        if (!layout.has(kTipGain)) return layout.anchor.x + kScatteredFields[kTipGain].right;
        int leftmost = fields[kTipGain].left;
        for (const int field : {kTipQ, kTipShift}) {
            if (layout.has(field)) leftmost = std::min(leftmost, fields[field].left);
        }
        return leftmost - kScatteredGap;
    }

    void fitTop() {
        CRect& frequency = fields[kTipFrequency];
        // With no room above the handle, frequency goes below the button row: for a handle at row
        // 30 its top moves from -13 to 86.
        if (frequency.top < 0) {
            shift(frequency, 0, fields[kTipState].bottom + kScatteredGap - frequency.top);
        }
        for (CRect& field : fields) shift(field, 0, std::max(-field.top, 0));
    }

    void fitBottom() {
        if (fields[kTipState].bottom > lastRow()) {
            // The row jumps above frequency: with 400 rows and the handle at 380, its bottom moves
            // from 426 to 327.
            moveRow(0, fields[kTipFrequency].top - kScatteredGap - fields[kTipState].bottom);
        }
        for (CRect& field : fields) shift(field, 0, std::min(lastRow() - field.bottom, 0));
    }

    // A field's box is outlined on its right and bottom edges too, so those must be pixels of the
    // plot, as the left and top ones are.
    int lastColumn() const { return plot.columnCount - 1; }
    int lastRow() const { return plot.plotHeight - 1; }

    // The member fields refers into this layout, so has() and freeRightEdge() see each move at
    // once.
    const TooltipLayout& layout;
    TooltipFieldRects& fields;
    const Plot& plot;
};

void scatter(TooltipLayout& layout, const Band& band, const Plot& plot) {
    for (int field = 0; field < kTipFieldCount; ++field) {
        if (!bandHas(field, band)) continue;
        layout.fields[field] = kScatteredFields[field].movedBy(layout.anchor);
    }
    FieldFitter(layout, plot).fit();
}

/// The list goes on the side of the handle away from the 0 dB line, when there is room.
int listTop(int handleY, int height, const Plot& plot) {
    const int above = handleY - kListGapAbove - height;
    const bool fitsAbove = above >= kListGapBelow;
    const bool fitsBelow = handleY + kListGapAbove + kListGapBelow + height < plot.plotHeight;
    // Four rows take 64 pixels. In a plot of 400 rows, a handle at 150 puts the list at 70; one at
    // 80 would put it at 0, closer to the top than kListGapBelow allows, so it goes below, at 94.
    const bool goesAbove = (handleY < plot.plotHeight / 2 && fitsAbove) || !fitsBelow;
    return goesAbove ? above : handleY + kListGapBelow;
}

void list(TooltipLayout& layout, const Band& band, const Plot& plot) {
    constexpr int kRowHeight = TooltipLayout::kListRowHeight;
    int height = kRowHeight;
    for (int field = kTipFrequency; field < kTipFieldCount; ++field) {
        if (bandHas(field, band)) height += kRowHeight;
    }
    // Keeps both sides inside: in 800 columns the middle stays within 55 to 743, so the right edge
    // is at most 798.
    const int middle = std::min(std::max(layout.anchor.x, kListHalfWidth),
                                plot.columnCount - kListRightMargin - kListHalfWidth);
    int top = listTop(layout.anchor.y, height, plot);

    // Five column edges serve four fields, which works because these are the enumeration's first
    // four values.
    for (int field = kTipState; field <= kTipOff; ++field) {
        layout.fields[field] = CRect(middle + kListColumns[field], top,
                                     middle + kListColumns[field + 1], top + kRowHeight);
    }
    for (int field = kTipFrequency; field < kTipFieldCount; ++field) {
        if (!bandHas(field, band)) continue;
        top += kRowHeight;
        layout.fields[field] =
            CRect(middle - kListHalfWidth, top, middle + kListHalfWidth, top + kRowHeight);
    }
}

}  // namespace

TooltipLayout TooltipLayout::layoutTooltip(const Band& band, PlotPoint handle, TooltipStyle style,
                                           const Plot& plot) {
    TooltipLayout layout;
    layout.style = style;
    // Both placing functions read the anchor, so it must be set before they run.
    layout.anchor = CPoint(static_cast<int>(handle.x), static_cast<int>(handle.y));
    if (style == TooltipStyle::Scattered) scatter(layout, band, plot);
    if (style == TooltipStyle::List) list(layout, band, plot);
    return layout;
}

int TooltipLayout::parameterOf(TooltipField field, const Band& band) {
    // In the order of TooltipField. The state and off fields edit the same parameter.
    constexpr std::array<BandField, kTipFieldCount> kBandFields = {
        kFieldState,     kFieldChannels, kFieldType, kFieldState,
        kFieldFrequency, kFieldGain,     kFieldQ,    kFieldShift,
    };
    const bool isSlope = field == kTipGain && band.isPassFilter();
    return band.parameter(isSlope ? kFieldSlope : kBandFields[field]);
}

std::optional<TooltipField> TooltipLayout::fieldAt(CPoint point) const {
    for (int field = kTipFieldCount - 1; field >= 0; --field) {
        if (has(field) && fields[field].containsInclusive(point)) {
            return static_cast<TooltipField>(field);
        }
    }
    return std::nullopt;
}

CRect TooltipLayout::bounds() const {
    CRect all = fields[kTipState];
    for (int field = 0; field < kTipFieldCount; ++field) {
        if (has(field)) all = all.unitedWith(fields[field]);
    }
    return all;
}

bool TooltipLayout::surrounds(CPoint point) const {
    // Both styles place the state field, so an empty one means that there is no tooltip. Points in
    // the gaps between scattered fields count as inside.
    return has(kTipState) && bounds().containsInclusive(point);
}

}  // namespace fenwix
