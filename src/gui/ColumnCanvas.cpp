#include "gui/ColumnCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "gui/FourFloats.h"

namespace fenwix {

using blending::FourPixels;
using blending::groupOf;
using blending::kGroupBytes;
using blending::kGroupRows;

void ColumnCanvas::resize(int width, int height) {
    const int stride = groupOf(height + kGroupRows - 1) * kBytesPerPixel;
    storage.assign(static_cast<std::size_t>(width) * stride, 0);
    setPixels(storage.data(), width, height, stride, Order::ByColumns);
}

void ColumnCanvas::copyFrom(const ColumnCanvas& source, const CanvasRegion& region) {
    if (source.columns() != columns() || source.rows() != rows() || region.columns() != columns() ||
        region.rows() != rows()) {
        return Canvas::copyFrom(source, region);
    }
    // Most runs are a few groups long, which a call to memcpy would take longer to set out on than
    // to copy. A run ends on a whole group, or in the padding after the last row.
    constexpr int kShortRun = 8 * kGroupRows;
    for (int column = 0; column < columns(); ++column) {
        region.forEachRun(column, 0, rows(), [&](int top, int bottom) {
            std::uint8_t* to = pixel(column, top);
            const std::uint8_t* from = source.pixel(column, top);
            if (bottom - top > kShortRun) {
                std::memcpy(to, from, static_cast<std::size_t>(bottom - top) * kBytesPerPixel);
                return;
            }
            for (int group = top; group < bottom; group += kGroupRows) {
                FourPixels pixels;
                std::memcpy(&pixels, from, kGroupBytes);
                std::memcpy(to, &pixels, kGroupBytes);
                to += kGroupBytes;
                from += kGroupBytes;
            }
        });
    }
}

void ColumnCanvas::joinByLine(int column, float previousY, float y, const Pen& pen, JoinPart part) {
    const auto border = static_cast<float>(column);
    if (part == JoinPart::Both) return drawLineAA(border - 0.5f, previousY, border + 0.5f, y, pen);

    // The line is kept to its one column by the clip, which takes it pixel by pixel.
    const CanvasRegion* clip = clipRegion();
    const int kept = part == JoinPart::OwnColumn ? column : column - 1;
    oneColumn.resize(columns(), rows());
    oneColumn.addColumnOf(clip, kept);
    setClip(&oneColumn);
    drawLineAA(border - 0.5f, previousY, border + 0.5f, y, pen);
    setClip(clip);
}

}  // namespace fenwix
