#include "win32/impl/Surface.h"

#include <algorithm>
#include <cstring>

#include "win32/impl/Geometry.h"

namespace win32 {
namespace {

constexpr unsigned kOpaque = 255;

// A pixel is worked on as two pairs of channels, each channel in a 16-bit lane of its own.
constexpr Pixel kLaneMask = 0x00FF00FF;
constexpr Pixel kLaneHalf = 0x00800080;
constexpr Pixel kLaneOne = 0x00010001;

/// Multiplies by factor / 255, rounding exactly.
Pixel scaleLanes(Pixel lanes, unsigned factor) {
    const Pixel product = lanes * factor + kLaneHalf;
    return (product + (product >> 8 & kLaneMask)) >> 8 & kLaneMask;
}

Pixel addLanes(Pixel first, Pixel second) {
    const Pixel sum = first + second;
    const Pixel overflowed = sum >> 8 & kLaneOne;
    return (sum | overflowed * 0xFF) & kLaneMask;
}

Pixel scale(Pixel pixel, unsigned factor) {
    return scaleLanes(pixel & kLaneMask, factor) | scaleLanes(pixel >> 8 & kLaneMask, factor) << 8;
}

Pixel add(Pixel first, Pixel second) {
    return addLanes(first & kLaneMask, second & kLaneMask) |
           addLanes(first >> 8 & kLaneMask, second >> 8 & kLaneMask) << 8;
}

void blendRow(Pixel* target, const Pixel* source, int count, unsigned opacity, bool hasAlpha) {
    for (int x = 0; x < count; ++x) {
        const Pixel faded = opacity == kOpaque ? source[x] : scale(source[x], opacity);
        const unsigned alpha = hasAlpha ? faded >> 24 : opacity;
        target[x] = alpha == kOpaque ? faded : add(faded, scale(target[x], kOpaque - alpha));
    }
}

}  // namespace

Surface::Surface(int width, int height)
    : columns(width), rows(height), pixels(static_cast<std::size_t>(width) * height) {}

void Surface::resize(int width, int height) {
    Surface resized(width, height);
    resized.copy(intersection(area(), resized.area()), *this, {0, 0});
    *this = std::move(resized);
}

void Surface::fill(const RECT& target, Pixel colour) {
    for (int y = target.top; y < target.bottom; ++y) {
        std::fill_n(at(target.left, y), widthOf(target), colour);
    }
}

void Surface::copy(const RECT& target, const Surface& source, POINT from) {
    // Moving down within one surface must start at the bottom, or it would read its own output.
    const bool startsAtBottom = &source == this && from.y < target.top;
    const int rowCount = heightOf(target);
    for (int step = 0; step < rowCount; ++step) {
        const int row = startsAtBottom ? rowCount - 1 - step : step;
        std::memmove(at(target.left, target.top + row), source.at(from.x, from.y + row),
                     sizeof(Pixel) * widthOf(target));
    }
}

void Surface::blend(const RECT& target, const Surface& source, POINT from, BYTE opacity,
                    bool hasAlpha) {
    for (int row = 0; row < heightOf(target); ++row) {
        blendRow(at(target.left, target.top + row), source.at(from.x, from.y + row),
                 widthOf(target), opacity, hasAlpha);
    }
}

void Surface::tint(int x, int y, Pixel colour, BYTE coverage) {
    blendRow(at(x, y), &colour, 1, coverage, false);
}

}  // namespace win32
