/*
 * Checks bitmap creation, block copies, clipping and text output by reading raw pixels back from
 * memory. Canvas couples a device context with a 32-bit bitmap, and its span views the bitmap's
 * own bits, so whatever a GDI call draws shows up there at once. The copy test compares BitBlt
 * with a plain loop over pixels. The text tests share a fixture that selects a red font into a
 * small canvas, and they judge the ink by its colour and position.
 */
#include <gmock/gmock.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace fenwix::test {
namespace {

using testing::ElementsAreArray;

// The negative height asks for a top-down bitmap, so the pixel at (x, y) has the index y * width +
// x, which the tests rely on.
BITMAPINFO formatOf(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

/// A bitmap selected into a context of its own.
struct Canvas {
    // The context comes from a member initialiser and thus exists before this body selects the
    // bitmap into it.
    Canvas(int width, int height) : width(width) {
        const BITMAPINFO info = formatOf(width, height);
        void* bits = nullptr;
        select(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        pixels = {static_cast<std::uint32_t*>(bits), static_cast<std::size_t>(width * height)};
    }
    ~Canvas() {
        // The context goes first, because GDI does not delete a bitmap or font that is still
        // selected into one.
        DeleteDC(context);
        for (const HGDIOBJ object : objects) DeleteObject(object);
    }

    // The canvas takes ownership: the object is deleted together with it, so the caller must not
    // delete it.
    void select(HGDIOBJ object) {
        SelectObject(context, object);
        objects.push_back(object);
    }

    /// One text for each row, with '#' for every pixel that is not zero.
    std::vector<std::string> rows() const {
        std::vector<std::string> result(pixels.size() / width);
        for (std::size_t index = 0; index < pixels.size(); ++index) {
            result[index / width] += pixels[index] ? '#' : '.';
        }
        return result;
    }

    int width;
    HDC context = CreateCompatibleDC(nullptr);
    std::vector<HGDIOBJ> objects;
    std::span<std::uint32_t> pixels;
};

TEST(Bitmaps, ImpossibleSizesGiveNoPixels) {
    for (const SIZE size : {SIZE{0, 5}, SIZE{5, 0}, SIZE{-5, 5}, SIZE{INT_MAX, INT_MAX}}) {
        const BITMAPINFO info = formatOf(size.cx, size.cy);
        // Starts out non-null, so that the last check proves that the failing call cleared it.
        void* bits = &bits;
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
}

TEST(Drawing, CopyMatchesOnePixelAtATimeWhateverOverhangsOrOverlaps) {
    constexpr int kSide = 8;
    // The right edge lies beyond the 8 columns, so there the bitmap is the limit, while row 7
    // exists and only the clip protects it.
    constexpr RECT kClip{1, 0, 20, 7};
    std::mt19937 random(1);
    // Gives -4 to 11, which covers overhang on both sides as well as zero and negative sizes. The
    // fixed seed makes a failing round repeatable.
    const auto pick = [&] { return static_cast<int>(random() % 16) - 4; };

    for (int round = 0; round < 2000; ++round) {
        const Canvas canvas(kSide, kSide);
        // Each pixel holds its own index, so a wrong value tells where it was copied from: 19 is
        // column 3 of row 2.
        std::iota(canvas.pixels.begin(), canvas.pixels.end(), 0);
        IntersectClipRect(canvas.context, kClip.left, kClip.top, kClip.right, kClip.bottom);
        const POINT to{pick(), pick()};
        const POINT from{pick(), pick()};
        const SIZE size{pick(), pick()};

        std::vector<std::uint32_t> expected(canvas.pixels.begin(), canvas.pixels.end());
        // A size of zero or less leaves the loops empty, so such a copy must change nothing.
        for (int y = std::max(to.y, kClip.top); y < std::min(to.y + size.cy, kClip.bottom); ++y) {
            for (int x = std::max(to.x, kClip.left); x < std::min(to.x + size.cx, kSide); ++x) {
                const POINT source{from.x + x - to.x, from.y + y - to.y};
                // A target whose source lies outside keeps its old value. With to.x = 2 and from.x
                // = -1, column 2 is skipped and column 3 gets source column 0.
                if (std::min(source.x, source.y) < 0 || std::max(source.x, source.y) >= kSide)
                    continue;
                // Computed from the source's position rather than read from a pixel, so overlap
                // cannot disturb the expectation.
                expected[y * kSide + x] = source.y * kSide + source.x;
            }
        }
        BitBlt(canvas.context, to.x, to.y, size.cx, size.cy, canvas.context, from.x, from.y,
               SRCCOPY);
        ASSERT_THAT(canvas.pixels, ElementsAreArray(expected)) << "round " << round;
    }
}

class Text : public testing::Test {
protected:
    Text() {
        LOGFONTA font{};
        // A negative height sets the em to 11 pixels, rather than the whole line. A digit is then
        // 0.556 * 11 = 6.1, rounded to 6 pixels.
        font.lfHeight = -11;
        std::strcpy(font.lfFaceName, "Arial");
        canvas.select(CreateFontIndirectA(&font));
        SetBkMode(canvas.context, TRANSPARENT);
        // COLORREF keeps red in its low byte but a pixel keeps it in bits 16 to 23, so full ink
        // reads 0xFF0000.
        SetTextColor(canvas.context, RGB(255, 0, 0));
    }

    Canvas canvas{40, 20};
};

TEST_F(Text, MeasuresAsArialDoesAndDrawsWithinItsExtent) {
    SIZE size{};
    // The count of 5 ends the text before " Hz", so only "10000" may be measured or drawn.
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.context, "10000 Hz", 5, &size));
    // A digit is 0.556 em wide.
    EXPECT_EQ(size.cx, 5 * 6);
    EXPECT_NEAR(size.cy, 13, 1);

    TextOutA(canvas.context, 3, 2, "10000 Hz", 5);
    int lastColumn = 0;
    for (int index = 0; index < std::ssize(canvas.pixels); ++index) {
        if (!canvas.pixels[index]) continue;
        const POINT ink{index % canvas.width - 3, index / canvas.width - 2};
        EXPECT_TRUE(ink.x >= 0 && ink.x < size.cx && ink.y >= 0 && ink.y < size.cy);
        EXPECT_EQ(canvas.pixels[index] & 0xFFFF, 0u);
        lastColumn = std::max(lastColumn, ink.x);
    }
    EXPECT_GE(lastColumn, size.cx - 2);
}

TEST_F(Text, StemsAreWholePixelsThatStandOnTheBaseline) {
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(canvas.context, &metrics));
    TextOutA(canvas.context, 0, 0, "H", 1);
    const auto row = [&](int y) { return canvas.pixels.subspan(y * canvas.width, canvas.width); };
    // The last row above the baseline crosses both stems of the H. Exactly two pixels of full red
    // mean that each stem is one sharp pixel wide.
    EXPECT_EQ(std::ranges::count(row(metrics.tmAscent - 1), 0xFF0000u), 2);
    EXPECT_THAT(row(metrics.tmAscent), testing::Each(0u));
}

TEST_F(Text, CurvesMixWithWhatLiesBelow) {
    std::ranges::fill(canvas.pixels, 0x0000FF);
    TextOutA(canvas.context, 0, 0, "OS", 2);
    int mixedCount = 0;
    for (const std::uint32_t pixel : canvas.pixels) {
        const std::uint32_t ink = pixel >> 16;
        // Red replaces blue in proportion: ink of 100 must leave 155 of blue, and green stays
        // zero.
        EXPECT_EQ(pixel & 0xFFFF, 255 - ink);
        if (ink > 0 && ink < 255) ++mixedCount;
    }
    EXPECT_GT(mixedCount, 10);
}

TEST_F(Text, IsClippedAtEveryEdge) {
    IntersectClipRect(canvas.context, -100, -100, 100, 18);
    // The first text overhangs the top left corner, the second the bottom right one, and the third
    // would overflow a careless sum of position and width.
    for (const POINT at : {POINT{-5, -6}, POINT{30, 10}, POINT{INT_MAX, INT_MIN}}) {
        EXPECT_TRUE(TextOutA(canvas.context, at.x, at.y, "WW\xE9\xFF", 4));
    }
    const std::vector<std::string> rows = canvas.rows();
    EXPECT_THAT(rows[0], testing::HasSubstr("#"));
    // Row 17 is the last inside the clip. Only the text that starts at column 30 reaches it, so
    // ink at the left would be a wrapped overhang.
    EXPECT_THAT(rows[17], testing::AllOf(testing::StartsWith("....."), testing::HasSubstr("#")));
    EXPECT_THAT(rows[18], testing::Each('.'));
}

}  // namespace
}  // namespace fenwix::test
