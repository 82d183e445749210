#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "gui/Canvas.h"
#include "gui/FourFloats.h"

namespace fenwix {
namespace {

int alphaOf(float coverage, const Pen& pen) {
    return static_cast<int>(coverage * std::min(pen.opacity, 1.0f) * Canvas::kOpaque);
}

void blendPixel(std::uint8_t* pixel, Rgb colour, int alpha) {
    const auto blend = [alpha](std::uint8_t& channel, int target) {
        channel += static_cast<std::uint8_t>(((target - channel) * alpha) >> Canvas::kAlphaBits);
    };
    blend(pixel[0], colour.blue);
    blend(pixel[1], colour.green);
    blend(pixel[2], colour.red);
}

/// A stretch of one axis, cut to the canvas, and the cells first to end - 1 that it touches.
struct Span {
    Span(float from, float to, int count)
        : low(std::clamp(from, 0.0f, static_cast<float>(count))),
          high(std::clamp(to, 0.0f, static_cast<float>(count))),
          first(static_cast<int>(low)),
          end(static_cast<int>(high)) {
        if (static_cast<float>(end) < high) ++end;
    }

    float coverageOf(int cell) const {
        return std::min(high, static_cast<float>(cell + 1)) -
               std::max(low, static_cast<float>(cell));
    }

    float low;
    float high;
    int first;
    int end;
};

/// One number for each edge of a slanted line.
using Edges = FourFloats;

Edges limitToUnit(Edges value) {
    return limit(value, fourOf(0), fourOf(1));
}

/// Each corner's successor.
Edges following(Edges corners) {
    return __builtin_shufflevector(corners, corners, 1, 2, 3, 0);
}

/// Folds the four numbers into one.
float combine(Edges values, auto operation) {
    const Edges pairs = operation(values, __builtin_shufflevector(values, values, 2, 3, 0, 1));
    return operation(pairs, following(pairs))[0];
}

/// The pieces of a line's edges that lie in one row.
struct RowEdges {
    Edges left;
    Edges right;
    Edges height;    ///< Signed by the edge's direction; 0 for an edge that misses the row.
    Edges perPixel;  ///< How much of an edge's piece one pixel's width holds.

    /// The area that the edges enclose between `column` and `column` + 1. Each edge adds or takes
    /// away the part of the pixel on its left, which is its height times its mean distance from
    /// the pixel's left side, that distance being limited to the pixel.
    float coverageOf(float column) const {
        // Rounding must not keep a pixel that is wholly covered from reaching the pen's colour.
        constexpr float kRoundingAllowance = 1e-6f;

        const Edges entry = limitToUnit((column - left) * perPixel);
        const Edges exit = limitToUnit((column + 1 - left) * perPixel);
        const Edges within = (limitToUnit(left - column) + limitToUnit(right - column)) * 0.5f;
        const Edges areas = height * ((exit - entry) * within + (1 - exit));
        const float area = combine(areas, [](Edges a, Edges b) { return a + b; });
        return std::min(std::abs(area) + kRoundingAllowance, 1.0f);
    }

    Span columns(int count) const {
        const Edges huge = fourOf(std::numeric_limits<float>::max());
        return {combine(height != 0 ? left : huge, least),
                combine(height != 0 ? right : -huge, greatest), count};
    }
};

/// The four edges of a slanted line.
class Outline {
public:
    Outline(float x0, float y0, float x1, float y1, float width) {
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        const double scale = width * 0.5 / std::sqrt(dx * dx + dy * dy);
        const Edges side = {1, -1, -1, 1};
        startX = Edges{x0, x0, x1, x1} + side * static_cast<float>(dy * scale);
        startY = Edges{y0, y0, y1, y1} - side * static_cast<float>(dx * scale);

        constexpr float kFlattest = 1e-12f;
        const Edges endY = following(startY);
        const Edges rise = endY - startY;
        top = least(startY, endY);
        bottom = greatest(startY, endY);
        direction = rise < 0 ? fourOf(-1) : fourOf(1);
        slope = direction * (following(startX) - startX) /
                greatest(direction * rise, fourOf(kFlattest));
    }

    Span rows(int count) const { return {combine(top, least), combine(bottom, greatest), count}; }
    Span columns(int count) const {
        return {combine(startX, least), combine(startX, greatest), count};
    }

    RowEdges cutToRow(float row) const {
        const Edges upper = limit(fourOf(row), top, bottom);
        const Edges lower = limit(fourOf(row + 1), top, bottom);
        const Edges upperX = startX + slope * (upper - startY);
        const Edges lowerX = startX + slope * (lower - startY);
        constexpr float kNarrowest = 1e-12f;
        const Edges left = least(upperX, lowerX);
        const Edges right = greatest(upperX, lowerX);
        return {left, right, direction * (lower - upper),
                1 / greatest(right - left, fourOf(kNarrowest))};
    }

private:
    Edges startX, startY, top, bottom, direction, slope;
};

/// Shortens a line to its part with `low` <= a <= `high`. False when it has none.
bool cutLine(double& a0, double& b0, double& a1, double& b1, double low, double high) {
    if ((a0 < low && a1 < low) || (a0 > high && a1 > high)) return false;
    if (a0 == a1) return true;

    // Measuring from the end nearer the canvas keeps the visible part exact when the other is huge.
    const auto [nearA, nearB] = std::abs(a0) < std::abs(a1) ? std::pair{a0, b0} : std::pair{a1, b1};
    const double slope = (b1 - b0) / (a1 - a0);
    for (const auto& [a, b] : {std::pair{&a0, &b0}, std::pair{&a1, &b1}}) {
        if (*a >= low && *a <= high) continue;
        *a = std::clamp(*a, low, high);
        *b = nearB + slope * (*a - nearA);
    }
    return true;
}

bool allFinite(auto... values) {
    return (std::isfinite(values) && ...);
}

bool leavesInk(const Pen& pen) {
    // No canvas is this wide, and the corners of such a line stay far from overflowing.
    constexpr float kWidest = 1e9f;
    return pen.opacity > 0 && pen.width > 0 && pen.width < kWidest;
}

}  // namespace

void Canvas::drawLineAA(float x0, float y0, float x1, float y1, const Pen& pen) {
    drawLinesAA(x0, y0, x1, y1, {&pen, 1});
}

void Canvas::drawLinesAA(float x0, float y0, float x1, float y1, std::span<const Pen> pens) {
    if (pens.empty()) return;
    const Pen& pen = pens.front();
    const auto isLikeFirst = [&pen](const Pen& other) {
        return other.width == pen.width && other.opacity == pen.opacity;
    };
    const bool isShared = pens.size() == 1 || std::ranges::all_of(pens.subspan(1), isLikeFirst);
    if (x0 == x1 || y0 == y1 || !isShared) {
        for (const Pen& each : pens) {
            if (x0 == x1) {
                drawVerticalLineAA(x0, y0, y1, each);
            } else if (y0 == y1) {
                drawHorizontalLineAA(x0, x1, y0, each);
            } else {
                drawLinesAA(x0, y0, x1, y1, {&each, 1});
            }
        }
        return;
    }
    if (!allFinite(x0, y0, x1, y1) || !leavesInk(pen)) return;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }

    // The cuts lie far enough outside the canvas for the new ends to stay out of sight.
    const double margin = pen.width + 1;
    const double right = columnCount + margin;
    const double bottom = rowCount + margin;
    if (std::min({x0, x1, y0}) >= -margin && std::max(x0, x1) <= right && y1 <= bottom) {
        return blendSlantedLine(x0, y0, x1, y1, pens);
    }
    double ax = x0, ay = y0, bx = x1, by = y1;
    if (cutLine(ax, ay, bx, by, -margin, right) && cutLine(ay, ax, by, bx, -margin, bottom)) {
        blendSlantedLine(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx),
                         static_cast<float>(by), pens);
    }
}

void Canvas::drawHorizontalLineAA(float x0, float x1, float y, const Pen& pen) {
    if (!allFinite(x0, x1, y) || !leavesInk(pen)) return;
    blendRectangle(std::min(x0, x1), y - pen.width / 2, std::max(x0, x1), y + pen.width / 2, pen);
}

void Canvas::drawVerticalLineAA(float x, float y0, float y1, const Pen& pen) {
    if (!allFinite(x, y0, y1) || !leavesInk(pen)) return;
    blendRectangle(x - pen.width / 2, std::min(y0, y1), x + pen.width / 2, std::max(y0, y1), pen);
}

void Canvas::blendRectangle(float left, float top, float right, float bottom, const Pen& pen) {
    const Span across(left, right, columnCount);
    const Span down(top, bottom, rowCount);
    if (across.first >= across.end) return;
    if (clip && !clip->meets(across.first, across.end, down.low, down.high)) return;
    noteDrawn(across.first, across.end, down.first, down.end);

    // Only the first and the last pixel of a row can be covered in part.
    const int last = across.end - 1;
    for (int row = down.first; row < down.end; ++row) {
        const float coverage = down.coverageOf(row);
        const auto blendEnd = [&](int column) {
            if (clip && !clip->contains(column, row)) return;
            blendPixel(pixel(column, row), pen.colour,
                       alphaOf(coverage * across.coverageOf(column), pen));
        };
        blendEnd(across.first);
        if (last == across.first) continue;
        const int alpha = alphaOf(coverage, pen);
        for (int column = across.first + 1; column < last; ++column) {
            if (clip && !clip->contains(column, row)) continue;
            blendPixel(pixel(column, row), pen.colour, alpha);
        }
        blendEnd(last);
    }
}

void Canvas::blendSlantedLine(float x0, float y0, float x1, float y1, std::span<const Pen> pens) {
    if (x0 == x1 && y0 == y1) return;
    const Pen& pen = pens.front();
    const Outline outline(x0, y0, x1, y1, pen.width);
    const Span down = outline.rows(rowCount);
    if (clip && !clip->meets(outline.columns(columnCount).first, outline.columns(columnCount).end,
                             down.low, down.high)) {
        return;
    }
    for (int row = down.first; row < down.end; ++row) {
        const RowEdges edges = outline.cutToRow(static_cast<float>(row));
        const Span across = edges.columns(columnCount);
        noteDrawn(across.first, across.end, row, row + 1);
        for (int column = across.first; column < across.end; ++column) {
            if (clip && !clip->contains(column, row)) continue;
            const int alpha = alphaOf(edges.coverageOf(static_cast<float>(column)), pen);
            for (const Pen& each : pens) blendPixel(pixel(column, row), each.colour, alpha);
        }
    }
}

}  // namespace fenwix
