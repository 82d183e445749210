#include "win32/impl/Surface.h"

#include <algorithm>
#include <cstring>

#include "win32/impl/Geometry.h"

namespace win32 {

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

void Surface::tint(int x, int y, Pixel colour, BYTE coverage) {
    constexpr Pixel kFull = 255;

    Pixel& pixel = *at(x, y);
    Pixel mixed = 0;
    for (const int shift : {0, 8, 16, 24}) {
        const Pixel ink = colour >> shift & kFull;
        const Pixel paper = pixel >> shift & kFull;
        mixed |= (ink * coverage + paper * (kFull - coverage) + kFull / 2) / kFull << shift;
    }
    pixel = mixed;
}

}  // namespace win32
