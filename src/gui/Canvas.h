#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gui/CanvasRegion.h"
#include "gui/Colour.h"

namespace fenwix {

/// How an anti-aliased line is drawn.
struct Pen {
    Rgb colour;
    float opacity = 1;  ///< 0 to 1.
    float width = 1;    ///< In pixels.
};

/// The drawing primitives, on 32-bit pixels that a derived class owns. UI thread.
///
/// A pixel is four bytes: blue, green, red, alpha. To the anti-aliased primitives pixel (c, r) is
/// the unit square from (c, r) to (c + 1, r + 1), so a line that fills column c runs at c + 0.5.
/// Everything is clipped to the canvas, a shape with a coordinate that is not finite draws
/// nothing, and only the copies and `clear` touch the alpha bytes.
///
/// A widget that redraws only what changed can keep the drawing to a region (`setClip`), and can
/// have the canvas note where it draws (`noteDrawingIn`). Both leave every pixel that is drawn as
/// it would be without them.
class Canvas {
public:
    static constexpr int kBytesPerPixel = 4;

    /// The anti-aliased primitives blend in 16.16 fixed point, rounding down.
    static constexpr int kAlphaBits = 16;
    static constexpr int kOpaque = 1 << kAlphaBits;

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// The size in pixels; both are 0 when there are no pixels.
    int columns() const { return columnCount; }
    int rows() const { return rowCount; }

    bool contains(int column, int row) const {
        return column >= 0 && column < columnCount && row >= 0 && row < rowCount;
    }

    /// Whether a pixel lies on the canvas and inside the clip.
    bool mayDraw(int column, int row) const {
        return contains(column, row) && (!clip || clip->contains(column, row));
    }

    /// From now on every primitive draws only inside `region`, which has the canvas's size and
    /// must outlive its use; null draws everywhere again. The copies and `clear` ignore it.
    void setClip(const CanvasRegion* region) { clip = region; }
    const CanvasRegion* clipRegion() const { return clip; }
    /// From now on every primitive adds to `region` the pixels that it may have changed; null stops
    /// this. The region has the canvas's size and must outlive its use.
    void noteDrawingIn(CanvasRegion* region) { drawing = region; }

    /// For code that writes pixels itself: the columns from `firstColumn` and the rows from
    /// `firstRow` on, each up to but without its end, are about to change.
    void noteDrawn(int firstColumn, int endColumn, int firstRow, int endRow) {
        if (drawing) drawing->addRows(firstColumn, endColumn, firstRow, endRow);
    }

    /// The four bytes of a pixel, which must lie on the canvas.
    std::uint8_t* pixel(int column, int row) { return bits + offsetOf(column, row); }
    const std::uint8_t* pixel(int column, int row) const { return bits + offsetOf(column, row); }

    /// The colour of a pixel; black outside the canvas.
    Rgb colourAt(int column, int row) const;

    /// Sets every byte to zero.
    void clear();

    /// Copies the pixels that both canvases have, top-left corner on top-left corner.
    void copyFrom(const Canvas& source);

    /// The same, but only inside `region`, which has this canvas's size.
    void copyFrom(const Canvas& source, const CanvasRegion& region);

    /// Writes one pixel; the channels run from 0 to 255 and are truncated.
    void setPixel(int column, int row, float red, float green, float blue);

    /// A line of whole pixels in `colour` (0x00BBGGRR), both ends included.
    void drawPixelLine(int x0, int y0, int x1, int y1, std::uint32_t colour);

    /// Spreads a colour over the four pixels around a sub-pixel position. The opacities (0 to 255)
    /// only dim what is there; the colour (0 to 255) is added as it is given.
    void blendPoint(float x, float y, float red, float green, float blue, float opacityBlue,
                    float opacityGreen, float opacityRed);

    /// A line whose square ends stop at its end points. Each pixel moves towards the pen's colour
    /// by the exact share of its area that the line covers, times the pen's opacity.
    void drawLineAA(float x0, float y0, float x1, float y1, const Pen& pen);
    /// drawLineAA with each of `pens` in turn. Pens of one width and opacity cover each pixel
    /// alike, so then the line's shape is worked out once for all of them.
    void drawLinesAA(float x0, float y0, float x1, float y1, std::span<const Pen> pens);
    void drawHorizontalLineAA(float x0, float x1, float y, const Pen& pen);
    void drawVerticalLineAA(float x, float y0, float y1, const Pen& pen);

protected:
    /// Which pixels are neighbours in memory.
    enum class Order { ByRows, ByColumns };

    Canvas() = default;
    ~Canvas() = default;

    /// Draws on `memory` from now on, which may be null for no pixels. `stride` is the distance in
    /// bytes from one row, or column, to the next.
    void setPixels(void* memory, int width, int height, int stride, Order memoryOrder);

private:
    std::ptrdiff_t offsetOf(int column, int row) const {
        return column * columnStep + row * rowStep;
    }

    void blendRectangle(float left, float top, float right, float bottom, const Pen& pen);
    /// The pens share a width and an opacity.
    void blendSlantedLine(float x0, float y0, float x1, float y1, std::span<const Pen> pens);

    std::uint8_t* bits = nullptr;
    int columnCount = 0;
    int rowCount = 0;
    Order order = Order::ByRows;
    std::ptrdiff_t columnStep = 0;
    std::ptrdiff_t rowStep = 0;
    const CanvasRegion* clip = nullptr;
    CanvasRegion* drawing = nullptr;
};

}  // namespace fenwix
