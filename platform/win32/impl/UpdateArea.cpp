/*
 * Keeps a region as a list of rectangles that never overlap: a new rectangle is cut against the
 * stored pieces, and only what survives is stored. Bounds and clipped parts are read straight off
 * that list.
 */
#include "win32/impl/UpdateArea.h"

#include <algorithm>

namespace win32 {
namespace {

/// Up to four rectangles that hold what lies in `rect` and not in `hole`: the bands above and
/// below the hole, and the parts beside it between them.
void addDifference(const RECT& rect, const RECT& hole, std::vector<RECT>& out) {
    const RECT shared = intersection(rect, hole);
    if (isEmpty(shared)) {
        out.push_back(rect);
        return;
    }
    // The bands take the full width and the side parts only the shared height, so no two overlap.
    // A rect of {0, 0, 10, 10} with the hole {2, 3, 5, 6} gives {0, 0, 10, 3}, {0, 6, 10, 10}, {0,
    // 3, 2, 6} and {5, 3, 10, 6}.
    const RECT parts[] = {{rect.left, rect.top, rect.right, shared.top},
                          {rect.left, shared.bottom, rect.right, rect.bottom},
                          {rect.left, shared.top, shared.left, shared.bottom},
                          {shared.right, shared.top, rect.right, shared.bottom}};
    // A hole that reaches an edge leaves an empty part there. Storing it would make
    // UpdateArea::isEmpty(), which only asks whether there are pieces, answer wrongly.
    for (const RECT& part : parts) {
        if (!isEmpty(part)) out.push_back(part);
    }
}

}  // namespace

void UpdateArea::add(const RECT& rect) {
    if (win32::isEmpty(rect)) return;
    const auto holds = [&rect](const RECT& piece) { return contains(piece, rect); };
    if (std::ranges::any_of(pieces, holds)) return;

    std::vector<RECT> fresh{rect};
    std::vector<RECT> rest;
    for (const RECT& piece : pieces) {
        if (fresh.empty()) return;
        rest.clear();
        for (const RECT& part : fresh) addDifference(part, piece, rest);
        fresh.swap(rest);
    }
    // Stored only after the loop, since inserting may move the pieces it walks.
    pieces.insert(pieces.end(), fresh.begin(), fresh.end());
}

RECT UpdateArea::bounds() const {
    RECT box{};
    for (const RECT& piece : pieces) box = boundingBox(box, piece);
    return box;
}

std::vector<RECT> UpdateArea::within(const RECT& area) const {
    std::vector<RECT> parts;
    for (const RECT& piece : pieces) {
        const RECT part = intersection(piece, area);
        if (!win32::isEmpty(part)) parts.push_back(part);
    }
    return parts;
}

}  // namespace win32
