/*
 * Checks how canvases draw, copy and clip by holding each result against one found in a second,
 * simpler way. Lines are compared with exact polygon areas or with a fixed-point formula, and the
 * column canvas with the same shapes drawn on a plain bitmap. Seeded noise gives two pictures the
 * same starting pixels, so a byte that should have stayed as it was shows up when it changes.
 * Regions serve as clips and as copy masks, and have tests of their own for bounds and covering
 * rectangles. The last tests pin down bitmaps without pixels, fades and hues with fixed numbers.
 */
#include "gui/Canvas.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "gui/CDIB.h"
#include "gui/ColumnCanvas.h"

namespace fenwix::test {
namespace {

// Neither size is a multiple of four, so work done in blocks of four columns or groups of four
// rows ends in a partial one: 37 is 9 * 4 + 1 and 29 is 7 * 4 + 1.
constexpr int kWidth = 37;
constexpr int kHeight = 29;
constexpr Rgb kWhite = Rgb::grey(255);

using Bytes = std::vector<std::uint8_t>;

// Takes in the whole buffer, with the fourth byte of each pixel, so comparing two results also
// catches writes that colourAt() would not show.
Bytes bytesOf(const CDIB& bitmap) {
    return {bitmap.getBits(), bitmap.getBits() + bitmap.getStride() * bitmap.getHeight()};
}

// The generator starts from the same seed on each call, so two bitmaps of equal size end up with
// identical bytes. Tests that compare a picture before and after drawing depend on this.
void fillWithNoise(CDIB& bitmap) {
    std::mt19937 random(1);
    std::generate_n(bitmap.getBits(), bytesOf(bitmap).size(), [&] { return random(); });
}

// Only finds pixels that differ from the default colour, so it suits bitmaps that started out
// cleared and were drawn on in some other colour.
std::set<std::pair<int, int>> litPixels(const Canvas& canvas) {
    std::set<std::pair<int, int>> lit;
    for (int row = 0; row < canvas.rows(); ++row) {
        for (int column = 0; column < canvas.columns(); ++column) {
            if (canvas.colourAt(column, row) != Rgb{}) lit.emplace(column, row);
        }
    }
    return lit;
}

// An aggregate whose field order matters, since the tests write lines as {x0, y0, x1, y1, width}.
// It can both draw itself and work out what the drawing should look like.
struct Line {
    float x0, y0, x1, y1, width;

    void draw(Canvas& canvas, Rgb colour = kWhite, float opacity = 1) const {
        canvas.drawLineAA(x0, y0, x1, y1, {colour, opacity, width});
    }

    /// Cuts the pixel's square with the line's four sides, and measures what is left.
    double areaIn(int column, int row) const {
        using Point = std::array<double, 2>;
        // The line must have a length, as the direction is divided by it. For a line from (0, 5)
        // to (10, 5) of width 1, pixel (3, 4) spans -1 to 0 across the line; the cut at -0.5
        // leaves half of it, so the area is 0.5.
        const double length = std::hypot(double{x1} - x0, double{y1} - y0);
        const Point along = {(double{x1} - x0) / length, (double{y1} - y0) / length};
        const double x = column - double{x0};
        const double y = row - double{y0};
        std::vector<Point> shape = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
        // Clips the polygon against one half-plane, keeping the points whose distance along (dx,
        // dy) is at most the limit. Walking the edges in order keeps the corners in order too,
        // which the area sum below needs. A shape that has become empty stays empty.
        const auto keepUpTo = [&shape](double dx, double dy, double limit) {
            std::vector<Point> kept;
            for (std::size_t i = 0; i < shape.size(); ++i) {
                const Point a = shape[i];
                const Point b = shape[(i + 1) % shape.size()];
                const double beyondA = a[0] * dx + a[1] * dy - limit;
                const double beyondB = b[0] * dx + b[1] * dy - limit;
                if (beyondA <= 0) kept.push_back(a);
                // No crossing is added when both ends lie on one side or an end lies exactly on
                // the border; such an end has already been kept as a corner, so it is not entered
                // twice.
                if (beyondA * beyondB >= 0) continue;
                // The distances have opposite signs here, so the divisor is never zero and t lies
                // between 0 and 1: with -1 at a and 3 at b, t is -1 / -4 = 0.25.
                const double t = beyondA / (beyondA - beyondB);
                kept.push_back({std::lerp(a[0], b[0], t), std::lerp(a[1], b[1], t)});
            }
            // Replaced only after the loop, which still reads the old corners.
            shape = kept;
        };
        // The first two cuts are the line's ends, at 0 and at its length; the other two are its
        // long sides, half the width to either side of the middle.
        keepUpTo(along[0], along[1], length);
        keepUpTo(-along[0], -along[1], 0);
        keepUpTo(along[1], -along[0], width / 2);
        keepUpTo(-along[1], along[0], width / 2);

        // The shoelace formula gives a sign that depends on the direction round the polygon, hence
        // the absolute value at the end. An empty shape sums to 0.
        double twiceArea = 0;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Point b = shape[(i + 1) % shape.size()];
            twiceArea += shape[i][0] * b[1] - b[0] * shape[i][1];
        }
        return std::abs(twiceArea) / 2;
    }
};

/// Long and short, slanted, upright and nearly upright, many of them partly outside.
std::vector<Line> assortedLines() {
    // A fixed seed makes each call return the same 240 lines, six for each of the 40 rounds, so a
    // failure can be repeated.
    std::mt19937 random(7);
    const auto between = [&random](float low, float high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    std::vector<Line> lines;
    for (int round = 0; round < 40; ++round) {
        const float x = between(-5, kWidth + 5);
        const float y = between(-5, kHeight + 5);
        const float farX = between(-60, 90);
        const float farY = between(-60, 90);
        const float width = between(0.3f, 5);
        // std::nextafter moves a coordinate by the smallest step a float allows, which gives lines
        // that are almost but not quite level or upright. These have a slope so slight that
        // dividing by it yields huge numbers.
        lines.insert(lines.end(), {{x, y, farX, farY, width},
                                   {x, y, x, farY, width},
                                   {x, y, farX, y, width},
                                   {x, y, x + 1, y + between(-2, 2), 1},
                                   {x, y, x + 1, std::nextafter(y, 100.0f), 2},
                                   {x, y, std::nextafter(x, 100.0f), farY, width}});
    }
    return lines;
}

TEST(Lines, CoverEachPixelByItsExactArea) {
    for (const Line& line : assortedLines()) {
        CDIB bitmap(kWidth, kHeight);
        line.draw(bitmap);
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                // The blend truncates, so a level lies up to one below the exact one.
                ASSERT_NEAR(bitmap.colourAt(column, row).red, 255 * line.areaIn(column, row) - 0.5,
                            0.52)
                    << column << "," << row << " of " << line.x0 << "," << line.y0 << " to "
                    << line.x1 << "," << line.y1 << " width " << line.width;
            }
        }
    }
}

// The width of 7 leaves pixels that are wholly covered, and those must take the pen's colour
// exactly, whatever noise was there. Pixels outside must keep their colour, and the fourth byte
// must survive in all of them.
TEST(Lines, ReachThePensColourInsideAndLeaveTheRestAlone) {
    constexpr Rgb kInk{250, 0, 77};
    const Line line{3.3f, 2.1f, 30.7f, 24.9f, 7};
    CDIB before(kWidth, kHeight);
    CDIB after(kWidth, kHeight);
    fillWithNoise(before);
    fillWithNoise(after);
    line.draw(after, kInk);

    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const double area = line.areaIn(column, row);
            EXPECT_EQ(after.pixel(column, row)[3], before.pixel(column, row)[3]);
            // Partly covered pixels are left to the area test. The small margin counts a pixel as
            // full when rounding in areaIn() leaves it a hair under 1.
            if (area > 0 && area < 1 - 1e-9) continue;
            EXPECT_EQ(after.colourAt(column, row), area > 0 ? kInk : before.colourAt(column, row));
        }
    }
}

// Computes the expected bytes from the formula instead of from a second drawing. The smallest
// opacity above zero, 0.00002, becomes 1/65536 and not 0, so it can still lower a byte by one.
TEST(Lines, BlendInFixedPointRoundingDown) {
    constexpr Rgb kInk{255, 0, 131};
    for (const float opacity : {0.0f, 0.00002f, 0.1f, 0.25f, 0.4675f, 0.5f, 0.99999f, 1.0f}) {
        CDIB bitmap(1001, 1);
        fillWithNoise(bitmap);
        Bytes expected = bytesOf(bitmap);
        // Bytes lie in memory as blue, green, red and a fourth one that blending must not touch.
        const std::array targets = {kInk.blue, kInk.green, kInk.red};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (i % 4 == 3) continue;
            const double alpha = std::trunc(opacity * 65536.0) / 65536;
            // Rounds down and not towards zero, which matters when a byte gets darker. At opacity
            // 0.25, going from 100 towards 131 adds floor(7.75) = 7, while going from 101 towards
            // 0 adds floor(-25.25) = -26 and gives 75.
            expected[i] += static_cast<int>(std::floor((targets[i % 4] - expected[i]) * alpha));
        }
        // The line runs along the middle of the only row for its full length, so the formula above
        // needs the opacity alone and no share for partial cover.
        bitmap.drawHorizontalLineAA(1001, 0, 0.5f, {kInk, opacity});
        EXPECT_EQ(bytesOf(bitmap), expected) << opacity;
    }
}

/// A bitmap and a column canvas with the same noise in them.
class FastColumns : public testing::Test {
protected:
    // The column canvas has no size until this has run, so a test must call it before drawing.
    // Calling it again brings back the same noise in both canvases.
    void reset() {
        fillWithNoise(plain);
        fast.resize(kWidth, kHeight);
        fast.copyFrom(plain);
    }

    // Copies the column canvas into a bitmap first, so that both pictures have the same byte
    // layout. The result is 0 for identical pictures and at most 255.
    int largestDifference() {
        CDIB result(kWidth, kHeight);
        result.copyFrom(fast);
        const Bytes ours = bytesOf(result);
        const Bytes theirs = bytesOf(plain);
        int largest = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            largest = std::max(largest, std::abs(ours[i] - theirs[i]));
        }
        return largest;
    }

    static constexpr Rgb kInk{255, 0, 131};
    CDIB plain{kWidth, kHeight};
    ColumnCanvas fast;
};

// The noise is set once and the drawings pile up, so both canvases go through the same long series
// of blends and must still agree to the byte after each opacity.
TEST_F(FastColumns, FillExactlyAsVerticalLinesDo) {
    reset();
    for (const float opacity : {0.0f, 0.00002f, 0.1f, 0.25f, 0.4675f, 0.5f, 0.99999f, 1.0f}) {
        for (const Line& line : assortedLines()) {
            // The cast cuts towards zero. With x0 between -5 and 42, columns on both sides of the
            // canvas come up, and those must draw nothing.
            const auto column = static_cast<int>(line.x0);
            // The far end lies between -60 and 90, so the hue stays within 0 to 360.
            const Rgb colour = Rgb::unpack(hsvToColour(std::abs(line.x1) * 4, 1, 1));
            plain.drawVerticalLineAA(column + 0.5f, line.y0, line.y1, {colour, opacity});
            fast.fillColumn(column, line.y0, line.y1, colour, opacity);
        }
        ASSERT_EQ(largestDifference(), 0) << opacity;
    }
}

/// Every other column, from the first.
CanvasRegion everyOtherColumn() {
    CanvasRegion region;
    region.resize(kWidth, kHeight);
    for (int column = 0; column < kWidth; column += 2)
        region.addRows(column, column + 1, 0, kHeight);
    return region;
}

// Joining a column means drawing from the middle of the column before it to its own middle, thus
// from column - 0.5 to column + 0.5. The two ways may round differently, by one level at most.
TEST_F(FastColumns, JoinAsSlantedLinesDoButForRounding) {
    std::vector<Line> lines = assortedLines();
    // Adds joins that leave the canvas steeply, lie wholly outside it, or have an end that is not
    // a number.
    for (const float far : {-1900.0f, 1900.0f, 1e5f, -3e38f, std::nanf("")}) {
        lines.insert(lines.end(),
                     {{5, 10.3f, 6, far, 1}, {5, far, 6, 10.3f, 1}, {5, far, 6, far, 1}});
    }
    const CanvasRegion halfTheColumns = everyOtherColumn();
    // The cast gives both list entries one type; a bare nullptr would keep the list's type from
    // being deduced.
    for (const CanvasRegion* clip : {static_cast<const CanvasRegion*>(nullptr), &halfTheColumns}) {
        plain.setClip(clip);
        fast.setClip(clip);
        for (const Line& line : lines) {
            // Starting afresh for each line keeps the allowed differences of one level from adding
            // up.
            reset();
            const auto column = static_cast<int>(line.x0);
            plain.drawLineAA(column - 0.5f, line.y0, column + 0.5f, line.y1, {kInk, 0.9f});
            fast.joinColumns(column, line.y0, line.y1, kInk, 0.9f);
            ASSERT_LE(largestDifference(), 1)
                << column << ": " << line.y0 << " to " << line.y1 << (clip ? ", clipped" : "");
        }
    }
    plain.setClip(nullptr);
    fast.setClip(nullptr);
}

// Drawing a join's own column and the column before it in separate calls must give the same bytes
// as one call, with and without a clip. In this test plain is never drawn on, so it holds the
// untouched noise for comparison.
TEST_F(FastColumns, JoinInTwoPartsExactlyAsInOne) {
    using enum ColumnCanvas::JoinPart;
    std::vector<Line> lines = assortedLines();
    // Steep enough to be drawn as slanted lines.
    lines.insert(lines.end(), {{5, 10.3f, 6, 1e5f, 1}, {5, -3e38f, 6, 10.3f, 1}});
    CanvasRegion everyOtherGroup;
    everyOtherGroup.resize(kWidth, kHeight);
    // A region holds whole groups of rows, so adding one row takes in its group. Stepping by two
    // groups leaves every second one out.
    for (int row = 0; row < kHeight; row += 2 * CanvasRegion::kGroupRows) {
        everyOtherGroup.addRows(0, kWidth, row, row + 1);
    }
    const auto picture = [](const Canvas& canvas) {
        CDIB bitmap(kWidth, kHeight);
        bitmap.copyFrom(canvas);
        return bytesOf(bitmap);
    };
    const CanvasRegion halfTheColumns = everyOtherColumn();
    ColumnCanvas parts;
    const std::array<const CanvasRegion*, 3> clips = {nullptr, &everyOtherGroup, &halfTheColumns};
    for (const CanvasRegion* clip : clips) {
        for (const Line& line : lines) {
            reset();
            parts.resize(kWidth, kHeight);
            parts.copyFrom(plain);
            fast.setClip(clip);
            parts.setClip(clip);
            const auto column = static_cast<int>(line.x0);
            fast.joinColumns(column, line.y0, line.y1, kInk, 0.9f);
            parts.joinColumns(column, line.y0, line.y1, kInk, 0.9f, OwnColumn);
            // The column before is on the canvas for columns 1 to kWidth, the last of which is
            // itself just outside. The first part must not have touched it yet.
            for (int row = 0; column >= 1 && column <= kWidth && row < kHeight; ++row) {
                ASSERT_EQ(parts.colourAt(column - 1, row), plain.colourAt(column - 1, row)) << row;
            }
            parts.joinColumns(column, line.y0, line.y1, kInk, 0.9f, ColumnBefore);
            ASSERT_EQ(picture(parts), picture(fast))
                << column << ": " << line.y0 << " to " << line.y1 << (clip ? ", clipped" : "");
        }
    }
}

// The order of the pens matters, as the second blends over what the first left behind. One pair
// shares opacity and width and the other differs in both, and each must match separate calls to
// the byte.
TEST(Lines, WithSeveralPensAreEachPenInTurn) {
    constexpr Rgb kBlue{0, 0, 255};
    constexpr Rgb kInk{250, 9, 77};
    for (const Line& line : assortedLines()) {
        const std::array alike = {Pen{kBlue, 0.7f, line.width}, Pen{kInk, 0.7f, line.width}};
        const std::array unlike = {Pen{kBlue, 1, line.width}, Pen{kInk, 0.5f, line.width + 1}};
        for (const auto& pens : {alike, unlike}) {
            CDIB together(kWidth, kHeight);
            CDIB inTurn(kWidth, kHeight);
            fillWithNoise(together);
            fillWithNoise(inTurn);
            together.drawLinesAA(line.x0, line.y0, line.x1, line.y1, pens);
            for (const Pen& pen : pens) inTurn.drawLineAA(line.x0, line.y0, line.x1, line.y1, pen);
            ASSERT_EQ(bytesOf(together), bytesOf(inTurn))
                << line.x0 << "," << line.y0 << " to " << line.x1 << "," << line.y1;
        }
    }
}

// The bad value takes its turn as an end of slanted, upright and level lines and as a width. One
// bitmap serves them all, since a single lit pixel anywhere is a failure.
TEST(Lines, ThatAreNotFiniteOrHaveNoLengthDrawNothing) {
    CDIB bitmap(kWidth, kHeight);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const float bad : {kInfinity, -kInfinity, std::nanf("")}) {
        for (const Line& line :
             {Line{bad, 1, 9, 9, 1}, Line{1, 1, 9, bad, 1}, Line{5, 1, 5, bad, 1},
              Line{bad, 5, 9, 5, 1}, Line{bad, 1, bad, 9, 1}, Line{1, 1, 9, 9, bad}}) {
            line.draw(bitmap);
        }
        bitmap.blendPoint(bad, 3, 255, 255, 255, 255, 255, 255);
        bitmap.blendPoint(3, bad, 255, 255, 255, 255, 255, 255);
    }
    Line{4.5f, 4.5f, 4.5f, 4.5f, 3}.draw(bitmap);
    EXPECT_TRUE(litPixels(bitmap).empty());
}

TEST(Lines, ThatAreHugeDrawTheirVisiblePart) {
    // Each huge line is paired with a short one that covers the same pixels on the canvas, so
    // areaIn() can work with small numbers. The first drifts sideways far too little to see over
    // 29 rows; the third is 6e38 long, which is more than a float can hold.
    const std::pair<Line, Line> hugeAndShort[] = {
        {{10.5f, 3, 11.5f, 3e38f, 1}, {10.5f, 3, 10.5f, 99, 1}},
        {{-0x1p100f, -0x1p100f, 20, 20, 2}, {-9, -9, 20, 20, 2}},
        {{-3e38f, 7.25f, 3e38f, 7.25f, 1}, {-9, 7.25f, 99, 7.25f, 1}},
    };
    for (const auto& [huge, visible] : hugeAndShort) {
        CDIB bitmap(kWidth, kHeight);
        huge.draw(bitmap);
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                ASSERT_NEAR(bitmap.colourAt(column, row).red, 255 * visible.areaIn(column, row),
                            1.01);
            }
        }
    }
}

TEST(PixelLine, FollowsBresenhamFromEitherEndAndClips) {
    using Pixels = std::set<std::pair<int, int>>;
    // Both ends are part of the line. From (0, 0) to (5, 2) the exact heights are 0, 0.4, 0.8,
    // 1.2, 1.6 and 2, which round to 0, 0, 1, 1, 2 and 2. With INT_MIN as an end, the distance
    // between the ends no longer fits an int.
    const std::pair<std::array<int, 4>, Pixels> cases[] = {
        {{0, 0, 5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{5, 2, 0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{2, 0, 0, 4}, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
        {{3, 3, 3, 3}, {{3, 3}}},
        {{INT_MIN, INT_MIN, 1, 1}, {{0, 0}, {1, 1}}},
        {{4, 5, INT_MAX, 5}, {{4, 5}, {5, 5}}},
    };
    for (const auto& [ends, expected] : cases) {
        CDIB bitmap(6, 6);
        bitmap.drawPixelLine(ends[0], ends[1], ends[2], ends[3], 0x030201);
        EXPECT_EQ(litPixels(bitmap), expected);
        // The packed colour keeps red in its lowest byte, so 0x030201 reads back as red 1, green 2
        // and blue 3.
        EXPECT_EQ(bitmap.colourAt(expected.begin()->first, expected.begin()->second),
                  (Rgb{1, 2, 3}));
    }
}

TEST(BlendPoint, SpreadsOverFourPixelsAndStaysOffTheLastRowAndColumn) {
    CDIB bitmap(4, 4);
    bitmap.setPixel(1, 0, 100, 100, 200);
    bitmap.blendPoint(0.75f, 0.5f, 80, 0, 255, 0, 255, 127.5f);
    // This pixel's share is 0.25 * 0.5 = 0.125, and on black that leaves 80 * 0.125 = 10 for red
    // and 31.875, cut to 31, for blue.
    EXPECT_EQ(bitmap.colourAt(0, 1), (Rgb{10, 0, 31}));
    // The share is 0.75 * 0.5 = 0.375. The last three arguments set how much of the old blue,
    // green and red is taken away, in that order: red is 100 * (1 - 0.375 / 2) + 30 = 111.25,
    // green is 100 * 0.625 = 62.5, and blue passes 255 and stops there.
    EXPECT_EQ(bitmap.colourAt(1, 0), (Rgb{111, 62, 255}));

    bitmap.clear();
    bitmap.blendPoint(1, 3.5f, 255, 255, 255, 255, 255, 255);
    bitmap.blendPoint(3, 1, 255, 255, 255, 255, 255, 255);
    EXPECT_EQ(litPixels(bitmap), (std::set<std::pair<int, int>>{{1, 2}}));
}

TEST(CopyRect, CopiesWhatLiesInsideBothBitmaps) {
    CDIB source(5, 4);
    fillWithNoise(source);
    for (const CPoint origin : {CPoint(0, 0), CPoint(-3, 2), CPoint(4, -2), CPoint(9, 0)}) {
        CDIB target(6, 6);
        const CRect area(-1, 2, 5, 9);
        target.copyRect(area, source, origin);
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                // Maps a target pixel back to its source. With origin (-3, 2), target (3, 2) comes
                // from (1, 2). The check counts on colourAt() giving the default colour outside
                // the source, which is also what an uncopied pixel holds.
                const CPoint from = CPoint(column, row) - area.topLeft() + origin;
                const bool isCopied = area.contains({column, row});
                EXPECT_EQ(target.colourAt(column, row),
                          isCopied ? source.colourAt(from.x, from.y) : Rgb{});
            }
        }
    }
}

TEST(CopyRegion, CopiesFromColumnsWhatIsInTheRegionAndNothingBesideIt) {
    CDIB noise(kWidth, kHeight);
    fillWithNoise(noise);
    ColumnCanvas source;
    source.resize(kWidth, kHeight);
    source.copyFrom(noise);
    // Whole blocks of four columns, single columns, and a part of the last rows.
    CanvasRegion region;
    region.resize(kWidth, kHeight);
    region.addRows(4, 8, 0, 8);
    region.addRows(13, 14, 4, 12);
    region.addRows(17, 19, 12, 16);
    region.addRows(30, kWidth, 26, kHeight);
    CDIB target(kWidth, kHeight);
    target.copyFrom(source, region);
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            // Asks the region itself what it holds, because rows are widened to whole groups: the
            // last range, added from row 26, begins at row 24.
            EXPECT_EQ(target.colourAt(column, row),
                      region.contains(column, row) ? noise.colourAt(column, row) : Rgb{})
                << column << ", " << row;
        }
    }
}

TEST(Region, BoundsHoldItsColumnsInWholeGroupsOfRows) {
    // Tall enough for a column to take several words on either processor.
    constexpr int kRows = 1030;
    CanvasRegion region;
    region.resize(9, kRows);
    EXPECT_TRUE(region.bounds().isEmpty());
    region.addRows(5, 6, 270, 271);
    // Row 270 belongs to the group from 268 to 271, so the bounds grow to that group.
    EXPECT_EQ(region.bounds(), CRect(5, 268, 6, 272));
    region.addRows(2, 4, 9, 10);
    region.addRows(7, 8, kRows - 1, kRows);
    // At the bottom the group is cut off at the region's height: row 1029 lies in the group from
    // 1028, which ends at 1030 instead of 1032.
    EXPECT_EQ(region.bounds(), CRect(2, 8, 8, kRows));
    EXPECT_EQ(region.bounds(4, 7), CRect(5, 268, 6, 272));
    region.clear(5, 8);
    EXPECT_EQ(region.bounds(), CRect(2, 8, 4, 12));
}

TEST(Region, MeetsColumnsWhereAnyOfThemHoldsAPixel) {
    // Each column takes several words, and the pixels lie in a column's first and last words.
    constexpr int kRows = 1030;
    CanvasRegion region;
    region.resize(9, kRows);
    region.addRows(2, 3, 0, 1);
    region.addRows(6, 7, kRows - 1, kRows);
    // The end column is not part of the range. Ranges reaching past either side are cut to the
    // region, and empty or reversed ones meet nothing.
    const struct {
        int first, end;
        bool meets;
    } cases[] = {{0, 2, false},  {2, 3, true},  {3, 6, false}, {3, 7, true},  {-4, 3, true},
                 {7, 40, false}, {6, 40, true}, {5, 5, false}, {4, 2, false}, {-4, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(region.meetsColumns(c.first, c.end), c.meets) << c.first << " to " << c.end;
    }
}

TEST(Region, CoveringRectsHoldItAllTightlyInBandsWithoutOverlapping) {
    constexpr int kColumns = 300;
    constexpr int kRows = 530;
    CanvasRegion region;
    region.resize(kColumns, kRows);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> column(0, kColumns - 1), row(0, kRows - 1);
    for (int shape = 0; shape < 60; ++shape) {
        const int left = column(random);
        const int top = row(random);
        // Shapes may run over the right and bottom edges; only their part inside the region
        // counts.
        region.addRows(left, left + shape % 9 + 1, top, top + shape % 23 + 1);
    }
    const auto holds = [&](int x, int y) { return region.contains(x, y); };
    // Tiles whose bands fit the region's words, and some that do not.
    for (const auto& [tileColumns, tileRows] : {std::pair{64, 64}, {64, 16}, {5, 12}, {1, 4}}) {
        const std::vector<CRect> rects = region.coveringRects(tileColumns, tileRows);
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                const auto inRects = std::ranges::count_if(rects, [&](const CRect& rect) {
                    return rect.contains({x, y});
                });
                ASSERT_LE(inRects, 1) << x << ", " << y;
                ASSERT_TRUE(!holds(x, y) || inRects == 1) << x << ", " << y;
            }
        }
        for (const CRect& rect : rects) {
            // A rectangle never crosses from one band of tiles into the next: with 64 rows to a
            // tile, rows 64 to 127 all divide to 1.
            ASSERT_EQ(rect.top / tileRows, (rect.bottom - 1) / tileRows);
            // Every edge of a rectangle touches a group of the region.
            const auto anyIn = [&](int x0, int x1, int y0, int y1) {
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        if (holds(x, y)) return true;
                    }
                }
                return false;
            };
            // Rounds the top down to the start of its group, so a top of 70 would search rows 68
            // to 71.
            const int groupTop = rect.top - rect.top % CanvasRegion::kGroupRows;
            EXPECT_TRUE(anyIn(rect.left, rect.left + 1, rect.top, rect.bottom));
            EXPECT_TRUE(anyIn(rect.right - 1, rect.right, rect.top, rect.bottom));
            EXPECT_TRUE(anyIn(rect.left, rect.right, groupTop, groupTop + 4));
            EXPECT_TRUE(anyIn(rect.left, rect.right, rect.bottom - 1, rect.bottom));
        }
    }
}

// One bitmap comes from a number that gives it no pixels, the other is 40 rows tall but no columns
// wide. Each call must simply return, also when such a bitmap is the source of a copy.
TEST(Bitmap, WithoutPixelsTakesEveryCall) {
    CDIB missing(12345);
    CDIB flat(0, 40);
    CDIB other(3, 3);
    for (CDIB* bitmap : {&missing, &flat}) {
        Line{-1, -1, 2, 3, 4}.draw(*bitmap);
        Line{0, -1, 0, 3, 4}.draw(*bitmap);
        bitmap->drawPixelLine(0, 0, 2, 2, 0xFFFFFF);
        bitmap->blendPoint(0, 0, 1, 1, 1, 1, 1, 1);
        bitmap->fillFade(20);
        bitmap->clear();
        bitmap->copyFrom(other);
        bitmap->copyRect({0, 0, 3, 3}, other, {});
        other.copyRect({0, 0, 3, 3}, *bitmap, {});
        EXPECT_EQ(bitmap->rows(), 0);
    }
}

TEST(Fade, RunsFromGreyToBlackAndStopsAtItsLastRow) {
    CDIB bitmap(3, 6);
    bitmap.fillFade(4);
    // Row by row the grey is 58 * (4 - row) / 4, rounded down: 43.5 becomes 43 and 14.5 becomes
    // 14. Row 4 onwards stays black.
    for (int row = 0; const int grey : {58, 43, 29, 14, 0, 0}) {
        EXPECT_EQ(bitmap.colourAt(2, row++), Rgb::grey(grey));
    }
}

TEST(Hue, GoesRoundTheColourCircle) {
    const std::pair<float, std::uint32_t> cases[] = {
        {0, 0x0000FF},   {30, 0x007FFF},  {90, 0x00FF7F},  {120, 0x00FF00}, {150, 0x7FFF00},
        {210, 0xFF7F00}, {240, 0xFF0000}, {270, 0xFF007F}, {330, 0x7F00FF},
    };
    // Colours are packed with red lowest, so hue 0 is 0x0000FF. Halfway values are cut and not
    // rounded: 127.5 becomes 0x7F.
    for (const auto& [hue, colour] : cases) EXPECT_EQ(hsvToColour(hue, 1, 1), colour) << hue;
    EXPECT_EQ(hsvToColour(77, 0, 0.5f), 0x7F7F7Fu);
    EXPECT_EQ(hsvToColour(0, 0.5f, 1), 0x7F7FFFu);
}

}  // namespace
}  // namespace fenwix::test
