/*
 * Arithmetic on rectangles that include their left and top edges but not their right and bottom
 * ones. Moves are summed in 64 bits and clamped back to LONG, so even kEverywhere can be shifted.
 */
#pragma once

#include <windows.h>

#include <algorithm>
#include <limits>

namespace win32 {

// Clamping holds the outer edges: shifted right by 10, the left edge moves in by 10 and the right
// edge stays at the maximum.
constexpr RECT kEverywhere{std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min(),
                           std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};

/// Keeps a sum of coordinates from wrapping round, whatever a caller passes.
constexpr LONG saturate(std::int64_t coordinate) {
    return static_cast<LONG>(
        std::clamp<std::int64_t>(coordinate, kEverywhere.left, kEverywhere.right));
}

constexpr bool isEmpty(const RECT& rect) {
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

// The difference must fit in an int, so kEverywhere may not be passed here or to heightOf.
constexpr int widthOf(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int heightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr bool contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

constexpr bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

constexpr RECT shifted(const RECT& rect, std::int64_t dx, std::int64_t dy) {
    return {saturate(rect.left + dx), saturate(rect.top + dy), saturate(rect.right + dx),
            saturate(rect.bottom + dy)};
}

constexpr RECT rectAt(int x, int y, int width, int height) {
    return shifted({0, 0, width, height}, x, y);
}

/// All zero when the two do not meet.
constexpr RECT intersection(const RECT& first, const RECT& second) {
    const RECT shared{std::max(first.left, second.left), std::max(first.top, second.top),
                      std::min(first.right, second.right), std::min(first.bottom, second.bottom)};
    // Rectangles that only touch do not meet: 0 to 10 and 10 to 20 share left 10 and right 10,
    // which is empty.
    return isEmpty(shared) ? RECT{} : shared;
}

constexpr RECT boundingBox(const RECT& first, const RECT& second) {
    // An empty rectangle must not stretch the box. Otherwise, adding 50 to 60 to an all-zero one
    // would give 0 to 60.
    if (isEmpty(first)) return second;
    if (isEmpty(second)) return first;
    return {std::min(first.left, second.left), std::min(first.top, second.top),
            std::max(first.right, second.right), std::max(first.bottom, second.bottom)};
}

}  // namespace win32
