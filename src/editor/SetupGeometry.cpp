/*
 * Computes the setup panel's boxes from its size, page count, row count and scroll position, and
 * turns points back into rows and columns. rowTop and rowAt undo each other through scrollOffset,
 * and valueButton and columnAt share the column constants, so each pair must change together.
 */
#include "editor/SetupGeometry.h"

namespace fenwix {
namespace {

constexpr int kVisibleRows = 10;
constexpr int kRowPitch = 22;
constexpr int kRowsMargin = 10;
constexpr int kFirstColumnLeft = 150;
constexpr int kColumnPitch = 70;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 18;
constexpr int kButtonInset = 2;
constexpr int kSaveButtonLeft = 180;
constexpr int kSaveRowTop = 192;

SetupGeometry::Box buttonAt(int left, int rowTop) {
    const int top = rowTop + kButtonInset;
    return {left, top, left + kButtonWidth, top + kButtonHeight};
}

}  // namespace

SetupGeometry::Box SetupGeometry::tab(int page) const {
    const int tabWidth = width / pageCount;
    return {page * tabWidth, 0, (page + 1) * tabWidth, tabLine()};
}

int SetupGeometry::rowTop(int row) const {
    const int unscrolled = tabLine() + kRowsMargin + kRowPitch * row;
    return static_cast<int>(static_cast<float>(unscrolled) - scrollOffset());
}

SetupGeometry::Box SetupGeometry::valueButton(int row, int column) const {
    return buttonAt(kFirstColumnLeft + kColumnPitch * column, rowTop(row));
}

int SetupGeometry::rowAt(int y) const {
    const float unscrolled = static_cast<float>(y - tabLine() - kRowsMargin) + scrollOffset();
    // The cast rounds towards zero, so the margin yields row 0: at height 320, unscrolled, y = 45
    // gives -5 / 22, which becomes 0.
    return static_cast<int>(unscrolled / kRowPitch);
}

int SetupGeometry::columnAt(int x) {
    // x from 81 to 219 gives column 0 and x = 80 gives -1.
    return (x - kFirstColumnLeft) / kColumnPitch;
}

bool SetupGeometry::scrolls() const {
    return rowCount > kVisibleRows;
}

SetupGeometry::Box SetupGeometry::scrollThumb() const {
    const auto trackTop = static_cast<float>(tabLine() + 4);
    const float trackLength = static_cast<float>(height - 6) - trackTop;
    // Needs more than kVisibleRows rows to stay below 1. With 20 rows the thumb is half the track,
    // and at scrollPos 1 its bottom meets the track's end.
    const float visibleShare = kVisibleRows / static_cast<float>(rowCount);
    const float top = trackTop + scrollPos * trackLength * (1.0f - visibleShare);
    const float bottom = top + trackLength * visibleShare;
    return {width - 15, static_cast<int>(top), width - 5, static_cast<int>(bottom)};
}

SetupGeometry::Box SetupGeometry::saveButton() const {
    return buttonAt(kSaveButtonLeft, tabLine() + kSaveRowTop);
}

float SetupGeometry::scrollOffset() const {
    if (!scrolls()) return 0.0f;
    // 15 rows at scrollPos 0.5 give 0.5 * 22 * 5 = 55 pixels.
    return scrollPos * static_cast<float>(kRowPitch * (rowCount - kVisibleRows));
}

}  // namespace fenwix
