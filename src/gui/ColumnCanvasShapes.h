#pragma once

// How a ColumnCanvas blends its fills and joints. A frame of the graph draws them by the tens of
// thousands, so their definitions are here, where the loops that draw the curves take them in
// whole rather than as calls.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gui/ColumnCanvas.h"
#include "gui/FourFloats.h"

namespace fenwix {
namespace blending {

/// Pixels are blended in groups that start at multiples of this row, and columns are padded to
/// whole groups. Overlapping lines then meet in the very same groups, which processors take much
/// faster than groups that overlap in part.
inline constexpr int kGroupRows = CanvasRegion::kGroupRows;
inline constexpr int kGroupBytes = kGroupRows * Canvas::kBytesPerPixel;

using FourPixels = std::int32_t __attribute__((vector_size(kGroupBytes)));
using Words = std::uint16_t __attribute__((vector_size(kGroupBytes)));

inline int groupOf(int row) {
    return row & -kGroupRows;
}

/// The upper edges of a group's four pixels.
inline FourFloats rowsOf(int group) {
    return static_cast<float>(group) + FourFloats{0, 1, 2, 3};
}

inline FourFloats toFloats(FourPixels values) {
    return __builtin_convertvector(values, FourFloats);
}

inline FourPixels truncate(FourFloats values) {
    return __builtin_convertvector(values, FourPixels);
}

/// Blends a group whose pixels each have a coverage of their own: `scale` turns a coverage into an
/// alpha, and the targets are the channels of the colour. A byte times a 16-bit alpha fits a float
/// exactly, so this is the fixed-point blend to the last bit.
inline void blendGroup(std::uint8_t* group, FourFloats coverage, FourFloats scale, FourFloats blue,
                       FourFloats green, FourFloats red) {
    const FourFloats alpha = toFloats(truncate(coverage * scale)) / Canvas::kOpaque;
    FourPixels pixels;
    std::memcpy(&pixels, group, kGroupBytes);
    const auto blend = [&](int shift, FourFloats target) {
        const FourFloats values = toFloats(pixels >> shift & 0xFF);
        return truncate(values + (target - values) * alpha) << shift;
    };
    pixels = blend(0, blue) | blend(8, green) | blend(16, red) | (pixels & ~0xFFFFFF);
    std::memcpy(group, &pixels, kGroupBytes);
}

/// The fixed-point blend for two channels of four pixels, a channel to each 16-bit word. It equals
/// (value * keep + add) >> 16, whose high and low bytes are summed apart so that they fit the
/// words.
struct ChannelPairBlend {
    ChannelPairBlend(int firstTarget, int firstAlpha, int secondTarget, int secondAlpha) {
        const auto split = [](unsigned first, unsigned second, Words& high, Words& low) {
            const auto pairsOf = [](unsigned a, unsigned b) {
                return reinterpret_cast<Words>(FourPixels{} + static_cast<int>(a | b << 16));
            };
            high = pairsOf(first >> 8, second >> 8);
            low = pairsOf(first & 0xFF, second & 0xFF);
        };
        split(Canvas::kOpaque - firstAlpha, Canvas::kOpaque - secondAlpha, keepHigh, keepLow);
        split(firstTarget * firstAlpha, secondTarget * secondAlpha, addHigh, addLow);
    }

    /// The blended channels are the high bytes of the result.
    Words operator()(Words values, bool hasLowBytes) const {
        const Words high = values * keepHigh + addHigh;
        return hasLowBytes ? high + ((values * keepLow + addLow) >> 8) : high;
    }

    Words keepHigh, keepLow, addHigh, addLow;
};

/// Blends the wholly covered groups from `group` up to `end`.
inline void blendRun(std::uint8_t* group, const std::uint8_t* end, Rgb colour, int alpha) {
    const ChannelPairBlend blueAndRed(colour.blue, alpha, colour.red, alpha);
    const ChannelPairBlend greenAndAlpha(colour.green, alpha, 0, 0);
    // The usual opacities, a quarter and a half, need only half of the work.
    const bool hasLowBytes = alpha % 256 != 0;
    for (; group < end; group += kGroupBytes) {
        Words words;
        std::memcpy(&words, group, kGroupBytes);
        words = blueAndRed(words & 0xFF, hasLowBytes) >> 8 |
                (greenAndAlpha(words >> 8, hasLowBytes) & 0xFF00);
        std::memcpy(group, &words, kGroupBytes);
    }
}

/// The half of a joint that lies in the column of its lower end; the other half is the same shape
/// turned about the joint's middle, which is the origin here. The half is bounded by the border of
/// the two columns (x = 0), the joint's upper side, its square end and its lower side.
class HalfJoint {
public:
    /// `drop` is how much lower that end is than the other.
    explicit HalfJoint(float drop) {
        constexpr float kFlattest = 1e-6f;
        drop = std::max(drop, kFlattest);
        const float length = std::sqrt(1 + drop * drop);
        const float endReach = 0.5f / length;
        const float upperCorner = drop / 2 - endReach;
        const float lowerCorner = drop / 2 + endReach;
        upperSide = {fourOf(upperCorner - drop * (0.5f + drop * endReach)), fourOf(upperCorner)};
        end = {fourOf(upperCorner), fourOf(lowerCorner)};
        lowerSide = {fourOf(lowerCorner - drop * (0.5f - drop * endReach)), fourOf(lowerCorner)};
        cornerX = fourOf(0.5f + drop * endReach);
        sideSlope = fourOf(0.5f / drop);
        endSlope = fourOf(0.5f * drop);
    }

    /// Its area in the four pixels whose upper edges are at `rows`: for each edge, the height that
    /// it has in the pixel times its mean x there.
    FourFloats coverageOf(FourFloats rows) const {
        const auto [upperHeight, upperDepths] = upperSide.cutTo(rows);
        const auto [endHeight, endDepths] = end.cutTo(rows);
        const auto [lowerHeight, lowerDepths] = lowerSide.cutTo(rows);
        return (upperHeight * upperDepths - lowerHeight * lowerDepths) * sideSlope +
               endHeight * (cornerX - endDepths * endSlope);
    }

private:
    struct Edge {
        /// The height of its piece in each pixel, and the summed depths of that piece's two ends
        /// below the top of the edge.
        std::array<FourFloats, 2> cutTo(FourFloats rows) const {
            const FourFloats from = limit(rows, top, bottom) - top;
            const FourFloats to = limit(rows + 1, top, bottom) - top;
            return {to - from, to + from};
        }

        FourFloats top, bottom;
    };

    Edge upperSide, end, lowerSide;
    FourFloats cornerX;
    FourFloats sideSlope, endSlope;  ///< Half of the change in x per row.
};

}  // namespace blending

inline ColumnCanvas::Ink::Ink(Rgb colour, float opacity)
    : blue(fourOf(static_cast<float>(colour.blue))),
      green(fourOf(static_cast<float>(colour.green))),
      red(fourOf(static_cast<float>(colour.red))),
      scale(fourOf(std::min(opacity, 1.0f) * kOpaque)),
      pen{colour, opacity},
      alpha(opacity > 0 ? static_cast<int>(std::min(opacity, 1.0f) * kOpaque) : 0) {}

inline void ColumnCanvas::fillColumn(int column, float y0, float y1, const Ink& ink) {
    if (!contains(column, 0) || !std::isfinite(y0) || !std::isfinite(y1) ||
        !(ink.pen.opacity > 0)) {
        return;
    }
    const float top = std::max(std::min(y0, y1), 0.0f);
    const float bottom = std::min(std::max(y0, y1), static_cast<float>(rows()));
    if (top >= bottom) return;

    const auto blendEnd = [&](int group) {
        const FourFloats rows = blending::rowsOf(group);
        const FourFloats coverage =
            limit(rows + 1, fourOf(top), fourOf(bottom)) - limit(rows, fourOf(top), fourOf(bottom));
        blending::blendGroup(pixel(column, group), coverage, ink.scale, ink.blue, ink.green,
                             ink.red);
    };
    const int first = blending::groupOf(static_cast<int>(top));
    const int last = blending::groupOf(std::min(static_cast<int>(bottom), rows() - 1));
    const Rgb colour = ink.pen.colour;
    const int alpha = ink.alpha;
    const CanvasRegion* clip = clipRegion();
    // Most fills of a partial frame end near where they start: one group, which needs no runs.
    if (last == first) {
        if (!clip || clip->contains(column, first)) blendEnd(first);
        return;
    }
    if (!clip) {
        blendEnd(first);
        blendEnd(last);
        return blending::blendRun(pixel(column, first + blending::kGroupRows), pixel(column, last),
                                  colour, alpha);
    }

    // Each group is blended once whichever way, so the clip changes no pixel inside it.
    clip->forEachRun(column, first, last + blending::kGroupRows, [&](int runTop, int runEnd) {
        if (runTop == first) blendEnd(first);
        if (last != first && runEnd > last) blendEnd(last);
        const int middleTop = std::max(runTop, first + blending::kGroupRows);
        const int middleEnd = std::min(runEnd, last);
        if (middleTop < middleEnd) {
            blending::blendRun(pixel(column, middleTop), pixel(column, middleEnd), colour, alpha);
        }
    });
}

inline void ColumnCanvas::joinColumns(int column, float previousY, float y, const Ink& ink,
                                      JoinPart part) {
    // Beyond this, single precision no longer places the joint's edges well within a pixel.
    constexpr float kLongestDrop = 2000;
    const float drop = std::abs(y - previousY);
    // The columns that the part lies in.
    const int firstColumn = part == JoinPart::OwnColumn ? column : column - 1;
    const int endColumn = part == JoinPart::ColumnBefore ? column : column + 1;
    const CanvasRegion* clip = clipRegion();
    if (column < 1 || column >= columns() || !(drop < kLongestDrop) || !(ink.pen.opacity > 0)) {
        // The line reaches half a pixel past its ends, well within this.
        constexpr float kLineReach = 1;
        if (clip && !clip->meets(firstColumn, endColumn, std::min(previousY, y) - kLineReach,
                                 std::max(previousY, y) + kLineReach)) {
            return;
        }
        return joinByLine(column, previousY, y, ink.pen, part);
    }

    const float top = std::max(std::min(previousY, y) - 0.5f, 0.0f);
    const float bottom = std::min(std::max(previousY, y) + 0.5f, static_cast<float>(rows() - 1));
    if (top >= bottom + 1) return;
    if (clip && !clip->meets(firstColumn, endColumn, top, bottom + 1)) return;

    const blending::HalfJoint half(drop);
    const int lower = y > previousY ? column : column - 1;
    const int upper = y > previousY ? column - 1 : column;
    const auto isDrawn = [&](int partColumn) {
        return part == JoinPart::Both || (partColumn == column) == (part == JoinPart::OwnColumn);
    };
    const bool drawsLower = isDrawn(lower);
    const bool drawsUpper = isDrawn(upper);
    for (int group = blending::groupOf(static_cast<int>(top)); group <= static_cast<int>(bottom);
         group += blending::kGroupRows) {
        const FourFloats rows = blending::rowsOf(group) - previousY - (y - previousY) / 2;
        if (drawsLower && (!clip || clip->contains(lower, group))) {
            blending::blendGroup(pixel(lower, group), half.coverageOf(rows), ink.scale, ink.blue,
                                 ink.green, ink.red);
        }
        if (drawsUpper && (!clip || clip->contains(upper, group))) {
            blending::blendGroup(pixel(upper, group), half.coverageOf(-1 - rows), ink.scale,
                                 ink.blue, ink.green, ink.red);
        }
    }
}

}  // namespace fenwix
