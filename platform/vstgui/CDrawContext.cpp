/*
 * Draws lines, rectangles, bitmaps and text by writing to the target bitmap's memory, with text
 * left to a TextPainter. Callers pass coordinates relative to the offset; each operation cuts them
 * to the clip and adds the offset just before it touches pixels. The clip is stored in bitmap
 * coordinates and kept inside the bitmap's bounds, and the pixel loops rely on that instead of
 * checking addresses. Blending works on premultiplied pixels.
 */
#include "vstgui/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "vstgui/CBitmap.h"
#include "vstgui/TextPainter.h"

namespace {

/// 0xAARRGGBB, which is how a little-endian machine reads the four bytes of a pixel.
using Pixel = std::uint32_t;

constexpr Pixel kOpaque = 0xFF000000;

Pixel load(const std::uint8_t* bytes) {
    Pixel pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

void store(std::uint8_t* bytes, Pixel pixel) {
    std::memcpy(bytes, &pixel, sizeof pixel);
}

/// Multiplies all four channels by `factor` / 255, rounding to nearest, two channels at a time.
Pixel scaled(Pixel pixel, Pixel factor) {
    constexpr Pixel kLanes = 0x00FF00FF;
    const auto scaleLanes = [factor](Pixel lanes) {
        // Each 16-bit lane holds at most 255 * 255 + 128 = 65153, so nothing carries into its
        // neighbour. The two shifts stand in for a division by 255: 200 times 128 gives 25728,
        // adding 25728 >> 8 = 100 makes 25828, and 25828 >> 8 is 100.
        const Pixel product = lanes * factor + 0x00800080;
        return ((product + ((product >> 8) & kLanes)) >> 8) & kLanes;
    };
    return scaleLanes(pixel & kLanes) | scaleLanes((pixel >> 8) & kLanes) << 8;
}

/// `source` is premultiplied.
Pixel over(Pixel source, Pixel under) {
    // No channel can overflow, because a premultiplied channel is at most its alpha and the scaled
    // one below is at most 255 minus that alpha.
    return source + scaled(under, 255 - (source >> 24));
}

Pixel premultiplied(CColor colour) {
    // Alpha goes in as 255, so scaling by the colour's alpha turns it into exactly that alpha
    // along with the other channels.
    return scaled(kOpaque | Pixel{colour.red} << 16 | Pixel{colour.green} << 8 | colour.blue,
                  colour.alpha);
}

CColor opaque(CColor colour) {
    colour.alpha = 255;
    return colour;
}

template <typename Bitmap>
auto* pixelAt(Bitmap& bitmap, int x, int y) {
    return bitmap.getBits() + y * bitmap.getStride() + x * CBitmap::kBytesPerPixel;
}

/// One axis of a blit, cut down to what both the source and the clip hold.
struct Run {
    int target = 0;
    int source = 0;
    int length = 0;
};

/// `origin` is where the source's first pixel would land. Callers compute it from values that they
/// do not limit, so it has 64 bits.
Run clipRun(std::int64_t origin, int sourceLength, int visibleStart, int visibleEnd) {
    // With an origin of -5, a source of 20 pixels and a visible range of 0 to 10, the run starts
    // at target 0 and source 5 and is 10 long.
    const std::int64_t start = std::max<std::int64_t>(origin, visibleStart);
    const std::int64_t end = std::min<std::int64_t>(origin + sourceLength, visibleEnd);
    if (end <= start) return {};
    return {static_cast<int>(start), static_cast<int>(start - origin),
            static_cast<int>(end - start)};
}

CPoint transposed(CPoint point) {
    return {point.y, point.x};
}

}  // namespace

CDrawContext::CDrawContext(CBitmap& target) : target(target) {
    state.clip = target.getBounds();
}

// Defined here because destroying the unique_ptr needs the complete TextPainter, which the header
// only declares.
CDrawContext::~CDrawContext() = default;

void CDrawContext::setClipRect(const CRect& clip) {
    // The bounds are brought into the caller's coordinates, rather than the clip into the
    // bitmap's, so that the offset is added only to a rectangle already cut to the bitmap. With an
    // offset of (100, 50), a clip of (0, 0, 40, 20) is stored as (100, 50, 140, 70). A later
    // setOffset does not move the stored clip.
    const CRect inside = clip.intersection(target.getBounds().movedBy(-state.offset));
    state.clip = inside.isEmpty() ? CRect() : inside.movedBy(state.offset);
}

void CDrawContext::lineTo(CPoint point) {
    CPoint from = std::exchange(pen, point);
    CPoint to = point;
    if (from == to) return;

    // A steep line is a shallow one with the axes exchanged.
    const auto distance = [](int a, int b) { return static_cast<double>(b) - a; };
    const bool steep = std::abs(distance(from.y, to.y)) > std::abs(distance(from.x, to.x));
    CRect clip = getClipRect();
    if (steep) {
        from = transposed(from);
        to = transposed(to);
        clip = {clip.top, clip.left, clip.bottom, clip.right};
    }

    // The divisor is not zero: the points differ, and the exchange has made x the axis with the
    // longer or equal distance.
    const double slope = distance(from.y, to.y) / distance(from.x, to.x);
    // Only columns within the clip are walked, so an end point far outside costs no time.
    const int first = std::max(clip.left, std::min(from.x, to.x));
    const int last = std::min(clip.right - 1, std::max(from.x, to.x));
    const Pixel colour = premultiplied(opaque(state.frameColor));
    for (int x = first; x <= last; ++x) {
        // Each step is computed from the start, so clipping does not shift the line. From (0, 0)
        // to (4, 2) it sets (0, 0), (1, 1), (2, 1) and (3, 2); the end point is left out.
        const CPoint step(x, static_cast<int>(std::lround(from.y + slope * distance(from.x, x))));
        if (x == to.x || !clip.contains(step)) continue;
        const CPoint place = (steep ? transposed(step) : step) + state.offset;
        store(pixelAt(target, place.x, place.y), colour);
    }
}

void CDrawContext::drawRect(const CRect& rect) {
    if (rect.isEmpty()) return;
    const CColor colour = opaque(state.frameColor);
    // The four strips share their corner pixels, which does no harm because the colour is opaque.
    fill({rect.left, rect.top, rect.right, rect.top + 1}, colour);
    fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    fill({rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    fill({rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void CDrawContext::fillRect(const CRect& rect) {
    fill(rect, state.fillColor);
}

void CDrawContext::fill(const CRect& rect, CColor colour) {
    const CRect visible = rect.intersection(getClipRect());
    if (visible.isEmpty()) return;
    const CRect area = visible.movedBy(state.offset);
    const Pixel source = premultiplied(colour);
    const int rowBytes = area.width() * CBitmap::kBytesPerPixel;
    // An opaque colour hides what it covers, so the pixels there need not be read.
    const bool isOpaque = colour.alpha == 255;
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint8_t* row = pixelAt(target, area.left, y);
        for (int i = 0; i < rowBytes; i += CBitmap::kBytesPerPixel) {
            store(row + i, isOpaque ? source : over(source, load(row + i)));
        }
    }
}

void CDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& rect, CPoint sourceOffset) {
    const CRect visible = rect.intersection(getClipRect());
    const Run columns = clipRun(std::int64_t{rect.left} - sourceOffset.x, bitmap.getWidth(),
                                visible.left, visible.right);
    const Run rows = clipRun(std::int64_t{rect.top} - sourceOffset.y, bitmap.getHeight(),
                             visible.top, visible.bottom);
    // This also catches a bitmap without pixels, whose width is 0. Having no rows needs no check,
    // as the loop then does not run.
    if (columns.length == 0) return;

    const int rowBytes = columns.length * CBitmap::kBytesPerPixel;
    const CPoint corner = CPoint(columns.target, rows.target) + state.offset;
    for (int y = 0; y < rows.length; ++y) {
        const std::uint8_t* from = pixelAt(bitmap, columns.source, rows.source + y);
        std::uint8_t* to = pixelAt(target, corner.x, corner.y + y);
        if (!bitmap.hasAlpha()) {
            // Unlike memcpy, this allows the source and the target to overlap, as they may when a
            // bitmap is drawn onto itself.
            std::memmove(to, from, static_cast<std::size_t>(rowBytes));
            continue;
        }
        for (int i = 0; i < rowBytes; i += CBitmap::kBytesPerPixel) {
            store(to + i, over(load(from + i), load(to + i)));
        }
    }
}

int CDrawContext::getStringWidth(std::string_view text) {
    return textPainter().widthOf(text);
}

void CDrawContext::drawString(std::string_view text, CPoint anchor, CHoriTxtAlign align) {
    // The anchor becomes the left end of the text: at 100, a centred text 25 pixels wide starts at
    // 100 - 12 = 88.
    if (align == kCenterText) anchor.x -= getStringWidth(text) / 2;
    if (align == kRightText) anchor.x -= getStringWidth(text);
    textPainter().draw(text, anchor + state.offset, state.fontColor, state.clip);
}

void CDrawContext::drawString(std::string_view text, const CRect& rect, CHoriTxtAlign align) {
    // Restores the clip that the next line narrows to cut the text off at the edges of `rect`.
    const SavedState saved(*this);
    narrowClipRect(rect);
    CPoint anchor(rect.centre().x, textPainter().baselineIn(rect));
    if (align == kLeftText) anchor.x = rect.left;
    if (align == kRightText) anchor.x = rect.right;
    drawString(text, anchor, align);
}

TextPainter& CDrawContext::textPainter() {
    // The painter is kept between calls and rebuilt only when the font differs. It is not part of
    // the saved state, so after a SavedState puts another font back, the next text call rebuilds
    // it.
    if (!painter || !painter->uses(state.font)) {
        // The old painter has to let go of the bitmap before the new one can have it.
        painter.reset();
        painter = std::make_unique<TextPainter>(state.font, target.getHandle());
    }
    return *painter;
}
