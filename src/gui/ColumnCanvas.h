#pragma once

#include <cstdint>
#include <vector>

#include "gui/Canvas.h"
#include "gui/FourFloats.h"

namespace fenwix {

/// A canvas for curves that have one value per column. It is stored column by column, so the two
/// lines that such a curve is made of are blended four pixels at a time. `copyFrom` carries the
/// pixels in from a bitmap and out to one.
class ColumnCanvas final : public Canvas {
public:
    /// Starts again with `width` x `height` black pixels; neither may be negative.
    void resize(int width, int height);

    using Canvas::copyFrom;

    /// Copies the pixels inside `region` from a canvas of the same size.
    void copyFrom(const ColumnCanvas& source, const CanvasRegion& region);

    /// A colour and an opacity in the form that the canvas blends them, worked out once for all
    /// the columns of a curve.
    class Ink {
    public:
        Ink(Rgb colour, float opacity);

    private:
        friend class ColumnCanvas;

        FourFloats blue, green, red;
        FourFloats scale;  ///< Turns a coverage into an alpha.
        Pen pen;           ///< As given.
        int alpha;         ///< Of a pixel that is wholly covered.
    };

    /// Fills a column between two heights: exactly drawVerticalLineAA through its middle, for a pen
    /// one pixel wide.
    [[gnu::always_inline]] void fillColumn(int column, float y0, float y1, const Ink& ink);
    void fillColumn(int column, float y0, float y1, Rgb colour, float opacity) {
        fillColumn(column, y0, y1, Ink(colour, opacity));
    }

    /// A joint lies in two columns. Drawing in layers may want them at different times.
    enum class JoinPart { Both, OwnColumn, ColumnBefore };

    /// Joins the middle of the column before `column` to its own: drawLineAA, but for rounding, for
    /// a pen one pixel wide. `part` keeps it to one of the two columns.
    [[gnu::always_inline]] void joinColumns(int column, float previousY, float y, const Ink& ink,
                                            JoinPart part = JoinPart::Both);
    void joinColumns(int column, float previousY, float y, Rgb colour, float opacity,
                     JoinPart part = JoinPart::Both) {
        joinColumns(column, previousY, y, Ink(colour, opacity), part);
    }

private:
    /// A joint too steep for the columns' own shapes, as a slanted line.
    void joinByLine(int column, float previousY, float y, const Pen& pen, JoinPart part);

    std::vector<std::uint8_t> storage;
    CanvasRegion oneColumn;  ///< The clip of one part of a joint that is drawn as a line.
};

}  // namespace fenwix

// The fills and joints are defined inline, for the loops that draw a frame's curves.
#include "gui/ColumnCanvasShapes.h"
