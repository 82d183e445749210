/*
 * Checks bitmaps and the drawing context at pixel level, without a window. PNGs are encoded in
 * memory and offered through a resource table, from which CBitmap loads them by number. The
 * drawing tests paint on small black targets and compare the result as text, where a space parts
 * the rows, or as exact colours. Many cases use coordinates at the limits of int, where a plain
 * sum or difference would overflow.
 */
#include <png.h>
#include <array>
#include <climits>

#include "FrameFixture.h"
#include "vstgui/CDrawContext.h"
#include "win32/ResourceTable.h"

namespace fenwix::test {
namespace {

// Encodes a single row of pixels; the width follows from the number of bytes, so 12 bytes of RGBA
// make 3 pixels.
std::vector<unsigned char> encodePng(png_uint_32 format, std::vector<unsigned char> row) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = format;
    image.width = static_cast<png_uint_32>(row.size()) / PNG_IMAGE_PIXEL_CHANNELS(format);
    image.height = 1;
    std::vector<unsigned char> file(1024);
    // Goes in as the capacity of the buffer and comes back as the number of bytes written, to
    // which the file is then cut.
    png_alloc_size_t size = file.size();
    EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, row.data(), 0, nullptr));
    file.resize(size);
    return file;
}

/// The bitmap as text, row by row: '#' wherever it is not black.
std::string inkOf(const CBitmap& bitmap) {
    std::string ink;
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        if (y > 0) ink += ' ';
        for (int x = 0; x < bitmap.getWidth(); ++x) ink += pixelOf(bitmap, x, y) ? '#' : '.';
    }
    return ink;
}

CRect inkBounds(const CBitmap& bitmap) {
    // Starts inside out, so that the first inked pixel sets all four sides. A bitmap without ink
    // returns these values as they are.
    CRect bounds(INT_MAX, INT_MAX, 0, 0);
    for (int y = 0; y < bitmap.getHeight(); ++y) {
        for (int x = 0; x < bitmap.getWidth(); ++x) {
            if (pixelOf(bitmap, x, y)) bounds = bounds.unitedWith({x, y, x + 1, y + 1});
        }
    }
    return bounds;
}

class Bitmaps : public ::testing::Test {
protected:
    static constexpr int kRgb = 1;
    static constexpr int kRgba = 2;
    // Names the same PNG without its last 20 bytes.
    static constexpr int kTruncated = 3;

    Bitmaps() {
        // The table is found by its address, so it has to lie in the program's own data.
        static std::array<win32::Resource, 3> resources;
        // The array outlives each test but its entries refer to the vectors of the current
        // fixture, so it has to be filled anew every time, before the table is made from it.
        resources = {{{"PNG", "1", rgb},
                      {"PNG", "2", rgba},
                      {"PNG", "3", std::span(rgba).first(rgba.size() - 20)}}};
        table.emplace(resources);
    }

    const std::vector<unsigned char> rgb = encodePng(PNG_FORMAT_RGB, {10, 20, 30});
    const std::vector<unsigned char> rgba =
        encodePng(PNG_FORMAT_RGBA, {200, 100, 50, 128, 255, 255, 255, 0, 1, 2, 3, 255});
    // Declared last, so it is destroyed before the bytes that its entries refer to.
    std::optional<win32::ResourceTable> table;
};

TEST_F(Bitmaps, PngsArriveAsPremultipliedBlueGreenRedAlpha) {
    const CBitmap opaque(kRgb);
    EXPECT_THAT(std::vector(opaque.getBits(), opaque.getBits() + opaque.getStride()),
                ::testing::ElementsAre(30, 20, 10, 255));

    const CBitmap translucent(kRgba);
    // The colours are scaled by alpha: 200 × 128 / 255 is 100, and 100 and 50 become 50 and 25.
    // White with an alpha of 0 becomes all zeros.
    EXPECT_THAT(std::vector(translucent.getBits(), translucent.getBits() + translucent.getStride()),
                ::testing::ElementsAre(25, 50, 100, 128, 0, 0, 0, 0, 3, 2, 1, 255));
}

TEST_F(Bitmaps, ImagesBlendByTheirAlphaAndBlankBitmapsAreCopied) {
    CBitmap target(3, 2);
    paint(target, target.getBounds(), 0x6400C8);
    CDrawContext context(target);
    CBitmap(kRgba).draw(&context, {0, 0, 3, 1});
    CBitmap(1, 1).draw(&context, {0, 1, 1, 2});

    // An alpha of 128 keeps 127/255 of the target, so its red of 100 adds 50 and its blue of 200
    // adds 100 to the image's premultiplied colour.
    EXPECT_EQ(pixelOf(target, 0, 0), (100u + 50) << 16 | 50 << 8 | (25 + 100));
    EXPECT_EQ(pixelOf(target, 1, 0), 0x6400C8u);
    EXPECT_EQ(pixelOf(target, 2, 0), 0x010203u);
    // The blank bitmap has an alpha of zero, so blending would have left the target as it was;
    // black shows that it was copied.
    EXPECT_EQ(pixelOf(target, 0, 1), 0u);
}

TEST_F(Bitmaps, WhatCannotBeMadeIsEmptyDrawsNothingAndLeaksNothing) {
    const win32::LiveObjects before = win32::liveObjects();
    {
        CBitmap target(2, 2);
        CDrawContext context(target);
        // An unknown number, a damaged file, a number that would match a real one if cut to 16
        // bits, and sizes that are zero, negative or too large.
        for (const CBitmap& bitmap : {CBitmap(99), CBitmap(kTruncated), CBitmap(0x10000 + kRgb),
                                      CBitmap(0, 5), CBitmap(5, -1), CBitmap(INT_MAX, INT_MAX)}) {
            EXPECT_EQ(bitmap.getBits(), nullptr);
            EXPECT_EQ(bitmap.getBounds(), CRect());
            bitmap.draw(&context, target.getBounds());
        }
        context.drawString("", CPoint());
        EXPECT_EQ(inkOf(target), ".. ..");
    }
    // The scope above has ended, so all bitmaps and contexts are gone and the count has to be back
    // where it was.
    EXPECT_EQ(win32::liveObjects(), before);
}

TEST(DrawContext, BlitsKeepWithinTheSourceTheRectangleAndTheTarget) {
    CBitmap source(2, 2);
    paint(source, source.getBounds(), 0xFFFFFF);
    const struct {
        CRect rect;
        // The source point that falls on the rectangle's top-left corner. With (1, 1) only one
        // pixel of the 2 by 2 source remains; with (-3, -2) the picture starts 3 to the right and
        // 2 down, so one pixel still fits the target.
        CPoint offset;
        const char* ink;
    } cases[] = {
        {{1, 1, 9, 9}, {}, ".... .##. .##."},
        {{1, 1, 2, 3}, {}, ".... .#.. .#.."},
        {{1, 1, 9, 9}, {1, 1}, ".... .#.. ...."},
        {{0, 0, 9, 9}, {-3, -2}, ".... .... ...#"},
        {{-1, -1, 9, 9}, {}, "#... .... ...."},
        {{3, 2, 1, 0}, {}, ".... .... ...."},
        {{0, 0, 4, 3}, {INT_MIN, INT_MAX}, ".... .... ...."},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, "##.. ##.. ...."},
    };
    for (const auto& [rect, offset, ink] : cases) {
        CBitmap target(4, 3);
        CDrawContext context(target);
        // In the last case the rectangle and the offset both start at INT_MIN. They cancel out, so
        // the source lands at the target's origin.
        source.draw(&context, rect, offset);
        EXPECT_EQ(inkOf(target), ink);
    }
}

TEST(DrawContext, LinesLeaveOutTheirEndAndAreCutAtTheEdges) {
    const struct {
        CPoint from;
        CPoint to;
        const char* ink;
    } cases[] = {
        {{0, 1}, {3, 1}, ".... ###. ...."},
        {{3, 1}, {0, 1}, ".... .### ...."},
        {{2, 2}, {2, 0}, ".... ..#. ..#."},
        {{0, 0}, {3, 1}, "##.. ..#. ...."},
        {{1, 1}, {1, 1}, ".... .... ...."},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, "#... .#.. ..#."},
    };
    for (const auto& [from, to, ink] : cases) {
        CBitmap target(4, 3);
        CDrawContext context(target);
        context.moveTo(from);
        // From (0, 1) to (3, 1) the columns 0 to 2 are inked, and in the other direction 3 to 1.
        // The line between the limits of int is a diagonal whose length does not fit an int, and
        // its visible part still has to hit the exact pixels.
        context.lineTo(to);
        EXPECT_EQ(inkOf(target), ink);
    }
}

TEST(DrawContext, FillsBlendAndFollowTheOffsetAndClipUntilTheyAreRestored) {
    CBitmap target(4, 3);
    CDrawContext context(target);
    {
        // Puts offset and clip back at the end of this scope, which the last check of the test
        // relies on.
        const CDrawContext::SavedState saved(context);
        context.setOffset({1, 1});
        // Relative to the offset: in the target it covers columns 1 and 2 and ends after row 1.
        // The first fill starts at row 1 as well, so just two pixels are inked.
        context.setClipRect({0, -5, 2, 1});
        context.setFillColor({200, 100, 0, 128});
        context.fillRect({-9, 0, 9, 9});
        context.fillRect({1, 0, 2, 1});
    }
    EXPECT_EQ(inkOf(target), ".... .##. ....");
    // Half of 200 and of 100 over black. The next pixel was filled twice, and the second fill adds
    // 100 to the 127/255 of the first that remain, about 50.
    EXPECT_EQ(pixelOf(target, 1, 1), 100u << 16 | 50 << 8);
    EXPECT_EQ(pixelOf(target, 2, 1), 150u << 16 | 75 << 8);
    EXPECT_EQ(context.getClipRect(), target.getBounds());
}

TEST(DrawContext, TextStandsOnItsBaselineIsAlignedAndIsClipped) {
    // Draws under an offset and takes it off the result again, so the expectations are in the
    // coordinates passed to drawString. The place may be a point on the baseline or a box.
    const auto inkOfText = [](auto place, CHoriTxtAlign align) {
        CBitmap target(100, 40);
        CDrawContext context(target);
        context.setOffset({10, 5});
        context.drawString("HHHH", place, align);
        return inkBounds(target).movedBy({-10, -5});
    };
    // The letter H has nothing below the baseline, so its ink ends exactly there. Sideways a pixel
    // is allowed for the space around the letters.
    EXPECT_EQ(inkOfText(CPoint(40, 20), kLeftText).bottom, 20);
    EXPECT_NEAR(inkOfText(CPoint(40, 20), kLeftText).left, 40, 1);
    EXPECT_NEAR(inkOfText(CPoint(40, 20), kCenterText).centre().x, 40, 1);
    EXPECT_NEAR(inkOfText(CPoint(40, 20), kRightText).right, 40, 1);

    const CRect box(20, 4, 40, 25);
    const CRect ink = inkOfText(box, kCenterText);
    // The ink has the same distance to the top and the bottom of the box, and the next check shows
    // that none of it lies outside.
    EXPECT_EQ(ink.top - box.top, box.bottom - ink.bottom);
    EXPECT_EQ(ink.intersection(box), ink);
}

}  // namespace
}  // namespace fenwix::test
