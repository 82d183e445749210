/*
 * Sets up a canvas's pixel access and holds its copies, its whole-pixel drawing and its sub-pixel
 * points. setPixels turns the memory order into two byte steps, one per column and one per row, so
 * that only the copies and clear need to know which pixels are neighbours. Canvases of one order
 * are copied line by line, and those of different orders by mirroring 4 x 4 blocks. The drawing
 * calls obey the clip and note where they draw; the copies do neither.
 */
#include "gui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace fenwix {
namespace {

/// Pixels as memory has them: lines, which are rows or columns, of neighbours.
template <typename Byte>
struct Lines {
    Byte* first;
    std::ptrdiff_t stride;

    Byte* at(int line, int position) const {
        return first + line * stride + std::ptrdiff_t{position} * Canvas::kBytesPerPixel;
    }
};

constexpr int kBlockSize = 4;
static_assert(kBlockSize == CanvasRegion::kGroupRows, "a region's groups are copied as blocks");

using Pixels = std::uint32_t __attribute__((vector_size(16)));

/// Mirrors the 4 x 4 pixels from (line, position) on. Only the source lines whose lane in `kept`
/// is all ones land; the others leave what is there.
void transposeBlock(Lines<const std::uint8_t> from, Lines<std::uint8_t> to, int line, int position,
                    Pixels kept = ~Pixels{}) {
    const bool isWhole = (kept[0] & kept[1] & kept[2] & kept[3]) != 0;
    Pixels block[kBlockSize];
    for (int i = 0; i < kBlockSize; ++i) {
        // Whole vectors are read and written, so all 16 pixels must exist in both images. Going
        // through memcpy means that lines need no 16-byte alignment.
        std::memcpy(&block[i], from.at(line + i, position), sizeof(Pixels));
    }
    // Interleaving the two halves of the block twice over mirrors it.
    for (int round = 0; round < 2; ++round) {
        // This is a copy, as the lines are overwritten below. With lines a to d, the first round
        // leaves a0 c0 a1 c1 in block[0] and b0 d0 b1 d1 in block[2], and the second joins them to
        // a0 b0 c0 d0.
        const auto [a, b, c, d] = block;
        block[0] = __builtin_shufflevector(a, c, 0, 4, 1, 5);
        block[1] = __builtin_shufflevector(a, c, 2, 6, 3, 7);
        block[2] = __builtin_shufflevector(b, d, 0, 4, 1, 5);
        block[3] = __builtin_shufflevector(b, d, 2, 6, 3, 7);
    }
    for (int i = 0; i < kBlockSize; ++i) {
        std::uint8_t* target = to.at(position + i, line);
        if (!isWhole) {
            Pixels there;
            std::memcpy(&there, target, sizeof(Pixels));
            // Each source line has become one lane of every target line, so the same mask fits all
            // four.
            block[i] = (block[i] & kept) | (there & ~kept);
        }
        std::memcpy(target, &block[i], sizeof(Pixels));
    }
}

/// Turns `count` lines of `length` pixels into `length` lines of `count` pixels.
void transpose(Lines<const std::uint8_t> from, Lines<std::uint8_t> to, int count, int length) {
    const int wholeCount = count - count % kBlockSize;
    const int wholeLength = length - length % kBlockSize;
    for (int position = 0; position < wholeLength; position += kBlockSize) {
        for (int line = 0; line < wholeCount; line += kBlockSize) {
            transposeBlock(from, to, line, position);
        }
    }
    for (int line = 0; line < count; ++line) {
        for (int position = line < wholeCount ? wholeLength : 0; position < length; ++position) {
            std::memcpy(to.at(position, line), from.at(line, position), Canvas::kBytesPerPixel);
        }
    }
}

}  // namespace

void Canvas::setPixels(void* memory, int width, int height, int stride, Order memoryOrder) {
    // Without memory or with an empty size the canvas becomes 0 x 0, so that every bounds test
    // fails and the null pointer is not followed.
    const bool hasPixels = memory != nullptr && width > 0 && height > 0;
    bits = hasPixels ? static_cast<std::uint8_t*>(memory) : nullptr;
    columnCount = hasPixels ? width : 0;
    rowCount = hasPixels ? height : 0;
    order = memoryOrder;
    columnStep = order == Order::ByRows ? kBytesPerPixel : stride;
    rowStep = order == Order::ByRows ? stride : kBytesPerPixel;
}

Rgb Canvas::colourAt(int column, int row) const {
    if (!contains(column, row)) return {};
    const std::uint8_t* bytes = pixel(column, row);
    return {bytes[2], bytes[1], bytes[0]};
}

void Canvas::clear() {
    // Counts whole strides, so any padding between lines is zeroed too.
    std::fill_n(bits, order == Order::ByRows ? rowCount * rowStep : columnCount * columnStep, 0);
}

void Canvas::copyFrom(const Canvas& source) {
    const bool fromRows = source.order == Order::ByRows;
    const Lines<const std::uint8_t> from{source.bits,
                                         fromRows ? source.rowStep : source.columnStep};
    const Lines<std::uint8_t> to{bits, order == Order::ByRows ? rowStep : columnStep};
    // `count` is the number of source lines and `length` the pixels in each, hence the swap when
    // those lines are rows.
    int count = std::min(columnCount, source.columnCount);
    int length = std::min(rowCount, source.rowCount);
    if (fromRows) std::swap(count, length);

    if (order != source.order) return transpose(from, to, count, length);
    for (int line = 0; line < count; ++line) {
        std::memmove(to.at(line, 0), from.at(line, 0),
                     static_cast<std::size_t>(length) * kBytesPerPixel);
    }
}

void Canvas::copyFrom(const Canvas& source, const CanvasRegion& region) {
    const int columns = std::min({columnCount, source.columnCount, region.columns()});
    const int rows = std::min({rowCount, source.rowCount, region.rows()});
    const bool isTransposed = order == Order::ByRows && source.order == Order::ByColumns;
    // These describe lines of memory only when isTransposed holds, the one case that uses them.
    const Lines<const std::uint8_t> from{source.bits, source.columnStep};
    const Lines<std::uint8_t> to{bits, rowStep};
    for (int first = 0; first < columns; first += kBlockSize) {
        const int end = std::min(first + kBlockSize, columns);
        region.forEachGroup(first, end, [&](int top, bool isInAll) {
            // A group cut short by the bottom edge fails the block test below and is copied pixel
            // by pixel.
            const int bottom = std::min(top + CanvasRegion::kGroupRows, rows);
            // What lies beside the region may differ from the source, and must stay.
            if (isTransposed && end - first == kBlockSize && bottom - top == kBlockSize) {
                Pixels kept = ~Pixels{};
                for (int lane = 0; !isInAll && lane < kBlockSize; ++lane) {
                    // The top row is asked on behalf of the whole group, here and in the loop
                    // below.
                    kept[lane] = region.contains(first + lane, top) ? ~0U : 0U;
                }
                return transposeBlock(from, to, first, top, kept);
            }
            for (int column = first; column < end; ++column) {
                if (!isInAll && !region.contains(column, top)) continue;
                for (int row = top; row < bottom; ++row) {
                    std::memcpy(pixel(column, row), source.pixel(column, row), kBytesPerPixel);
                }
            }
        });
    }
}

void Canvas::setPixel(int column, int row, float red, float green, float blue) {
    if (!mayDraw(column, row)) return;
    noteDrawn(column, column + 1, row, row + 1);
    std::uint8_t* bytes = pixel(column, row);
    bytes[0] = toByte(blue);
    bytes[1] = toByte(green);
    bytes[2] = toByte(red);
}

void Canvas::drawPixelLine(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    const auto distance = [](std::int64_t from, std::int64_t to) {
        return static_cast<std::uint64_t>(std::abs(to - from));
    };
    // The walk follows the longer axis, so that it leaves no gaps. A steep line trades x for y
    // here and trades them back when it calls setPixel.
    const bool isSteep = distance(y0, y1) > distance(x0, x1);
    if (isSteep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }

    // Bresenham's error term in closed form, so that the walk can start at the canvas's edge.
    const std::uint64_t run = std::max<std::uint64_t>(distance(x0, x1), 1);
    const std::uint64_t rise = distance(y0, y1);
    const Rgb ink = Rgb::unpack(colour);
    // Only the axis of the walk is cut to the canvas; setPixel drops what lies beyond the other.
    const int last = std::min(x1, (isSteep ? rowCount : columnCount) - 1);
    for (int x = std::max(x0, 0); x <= last; ++x) {
        // Rounds to the nearest pixel, with halves going towards y0: from (0, 0) to (4, 2), y runs
        // 0, 0, 1, 1, 2. Both factors are below 2^32, so the product fits, and a run of at least 1
        // lets a single point through without dividing by zero.
        const auto steps =
            static_cast<std::int64_t>((distance(x0, x) * rise + (run - 1) / 2) / run);
        const int y = static_cast<int>(y0 < y1 ? y0 + steps : y0 - steps);
        setPixel(isSteep ? y : x, isSteep ? x : y, static_cast<float>(ink.red),
                 static_cast<float>(ink.green), static_cast<float>(ink.blue));
    }
}

void Canvas::blendPoint(float x, float y, float red, float green, float blue, float opacityBlue,
                        float opacityGreen, float opacityRed) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // With 100 rows, a y of 98.7 becomes 98, which keeps the lower pixels in row 99. With fewer
    // than two rows y turns negative and the next line returns. Points past the other three sides
    // are dropped, not moved.
    y = std::min(y, static_cast<float>(rowCount - 2));
    if (x < 0 || y < 0 || x >= static_cast<float>(columnCount - 1)) return;

    const auto splat = [&](int column, int row, float weight) {
        if (clip && !clip->contains(column, row)) return;
        const auto mix = [weight](std::uint8_t& channel, float colour, float opacity) {
            channel = toByte(channel * (1 - weight * opacity / 255) + weight * colour);
        };
        std::uint8_t* bytes = pixel(column, row);
        // The opacities arrive as blue, green, red but the colours as red, green, blue, so mind
        // the pairing.
        mix(bytes[0], blue, opacityBlue);
        mix(bytes[1], green, opacityGreen);
        mix(bytes[2], red, opacityRed);
    };
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    // Covers all four pixels, even those that the clip then refuses.
    noteDrawn(column, column + 2, row, row + 2);
    // The four weights add up to 1: at (2.25, 3.5) the pixels in column 2 get 0.375 each and those
    // in column 3 get 0.125.
    const float across = x - static_cast<float>(column);
    const float down = y - static_cast<float>(row);
    splat(column, row, (1 - across) * (1 - down));
    splat(column + 1, row, across * (1 - down));
    splat(column, row + 1, (1 - across) * down);
    splat(column + 1, row + 1, across * down);
}

}  // namespace fenwix
