#pragma once

#include <algorithm>

/// A position or a distance in pixels; y grows downwards.
struct CPoint {
    constexpr CPoint() = default;
    constexpr CPoint(int x, int y) : x(x), y(y) {}

    constexpr CPoint operator+(CPoint other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(CPoint other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr bool operator==(const CPoint&) const = default;

    int x = 0;
    int y = 0;
};

/// The pixels from (left, top) up to, but not including, (right, bottom).
struct CRect {
    constexpr CRect() = default;
    constexpr CRect(int left, int top, int right, int bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    static constexpr CRect fromSize(CPoint topLeft, int width, int height) {
        return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
    }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr CPoint topLeft() const { return {left, top}; }
    constexpr CPoint centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    /// The right and bottom edges are outside.
    constexpr bool contains(CPoint point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    /// All four edges are inside.
    constexpr bool containsInclusive(CPoint point) const {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }

    constexpr bool overlaps(const CRect& other) const { return !intersection(other).isEmpty(); }

    [[nodiscard]] constexpr CRect movedBy(CPoint distance) const {
        return movedTo(topLeft() + distance);
    }

    [[nodiscard]] constexpr CRect movedTo(CPoint corner) const {
        return fromSize(corner, width(), height());
    }

    /// Moved as little as possible to lie within `bounds`. What is too big for that keeps its
    /// top-left corner inside.
    [[nodiscard]] constexpr CRect movedInside(const CRect& bounds) const {
        return movedTo({std::max(bounds.left, std::min(left, bounds.right - width())),
                        std::max(bounds.top, std::min(top, bounds.bottom - height()))});
    }

    /// Smaller by `dx` on the left and on the right, and by `dy` at the top and at the bottom.
    [[nodiscard]] constexpr CRect inset(int dx, int dy) const {
        return {left + dx, top + dy, right - dx, bottom - dy};
    }

    /// With left before right and top before bottom.
    [[nodiscard]] constexpr CRect normalised() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }

    /// Empty when the two do not overlap.
    [[nodiscard]] constexpr CRect intersection(const CRect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    /// The smallest rectangle that holds both.
    [[nodiscard]] constexpr CRect unitedWith(const CRect& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    constexpr bool operator==(const CRect&) const = default;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
