#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace win32 {

/// 0xAARRGGBB.
using Pixel = std::uint32_t;

constexpr Pixel toPixel(COLORREF colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

/// The pixels of a window or a bitmap. Nothing here clips: every area must lie inside the surface.
class Surface {
public:
    /// No side may be longer, so that a message's 16-bit coordinates can reach every pixel.
    static constexpr int kLongestSide = 0x7FFF;

    Surface() = default;
    Surface(int width, int height);

    int width() const { return columns; }
    int height() const { return rows; }
    RECT area() const { return {0, 0, columns, rows}; }

    Pixel* at(int x, int y) { return pixels.data() + std::ptrdiff_t{y} * columns + x; }
    const Pixel* at(int x, int y) const { return pixels.data() + std::ptrdiff_t{y} * columns + x; }

    /// Keeps the pixels that still fit.
    void resize(int width, int height);

    void fill(const RECT& target, Pixel colour);

    /// `source` may be this surface.
    void copy(const RECT& target, const Surface& source, POINT from);

    /// Mixes `colour` into one pixel by `coverage` out of 255.
    void tint(int x, int y, Pixel colour, BYTE coverage);

private:
    int columns = 0;
    int rows = 0;
    std::vector<Pixel> pixels;
};

}  // namespace win32
