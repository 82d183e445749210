/*
 * Computes the rectangles of a menu's panel and rows. The number of entries per column comes
 * first, then a common row width; the rows are laid out from (0, 0), and only when their extent is
 * known is the panel placed and every row moved into it.
 */
#include "vstgui/MenuLayout.h"

#include <algorithm>

#include "vstgui/TextPainter.h"

namespace {

constexpr int kRowHeight = 19;
constexpr int kSeparatorHeight = 7;
constexpr int kPanelPadding = 4;
constexpr int kRoomAfterTitle = 14;
constexpr int kGapToWindowEdge = 2;

/// As many as fit, then evened out so that the last column is not nearly empty.
int countPerColumn(int count, int availableHeight) {
    // Separators count as full rows, so a column can turn out shorter than reckoned but not
    // taller. For 25 entries and a height of 200, 10 fit, which takes 3 columns; evened out, that
    // is 9, 9 and 7. The result is at least 1, even for an empty menu, because the constructor
    // divides by it.
    const int fitting = std::max(availableHeight / kRowHeight, 1);
    const int columns = std::max((count + fitting - 1) / fitting, 1);
    return std::max((count + columns - 1) / columns, 1);
}

int widestRow(std::span<const CMenuItem> entries) {
    const TextPainter ruler(MenuLayout::kFont);
    int widest = 0;
    for (const CMenuItem& entry : entries) widest = std::max(widest, ruler.widthOf(entry.title));
    return MenuLayout::kTickWidth + widest + kRoomAfterTitle;
}

CRect placeBeside(const CRect& panel, const CRect& anchor, const CRect& room) {
    const bool fitsBelow = anchor.bottom + panel.height() <= room.bottom;
    const bool fitsAbove = anchor.top - panel.height() >= room.top;
    // Above is used only if below does not fit. If neither does, the panel starts below and
    // `movedInside` shifts it, possibly over the anchor.
    const int top = fitsAbove && !fitsBelow ? anchor.top - panel.height() : anchor.bottom;
    return panel.movedTo({anchor.left, top}).movedInside(room);
}

}  // namespace

MenuLayout::MenuLayout(std::span<const CMenuItem> entries, const CRect& anchor,
                       const CRect& bounds) {
    const CRect room = bounds.inset(kGapToWindowEdge, kGapToWindowEdge);
    const int count = static_cast<int>(entries.size());
    entriesPerColumn = countPerColumn(count, room.height() - 2 * kPanelPadding);
    const int columns = std::max((count + entriesPerColumn - 1) / entriesPerColumn, 1);
    // The panel is at least about as wide as its anchor: for an anchor of 200 and one column, 192
    // plus the padding on both sides.
    const int wanted = std::max(widestRow(entries), (anchor.width() - 2 * kPanelPadding) / columns);
    const int width = std::max(std::min(wanted, (room.width() - 2 * kPanelPadding) / columns), 1);

    CRect content;
    for (const CMenuItem& entry : entries) {
        const int index = static_cast<int>(rows.size());
        // `rows.back()` is read only within a column, so never while `rows` is empty.
        const int top = index % entriesPerColumn == 0 ? 0 : rows.back().bottom;
        rows.push_back(CRect::fromSize({index / entriesPerColumn * width, top}, width,
                                       entry.isSeparator() ? kSeparatorHeight : kRowHeight));
        content = content.unitedWith(rows.back());
    }

    panel = placeBeside(content.inset(-kPanelPadding, -kPanelPadding), anchor, room);
    for (CRect& row : rows) row = row.movedBy(panel.inset(kPanelPadding, kPanelPadding).topLeft());
}

int MenuLayout::entryAt(CPoint point) const {
    // Separators are found too; the caller has to sort them out. The padding gives -1.
    const auto row = std::ranges::find_if(rows, [&](const CRect& r) { return r.contains(point); });
    return row == rows.end() ? -1 : static_cast<int>(row - rows.begin());
}
