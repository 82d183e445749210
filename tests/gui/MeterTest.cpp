/*
 * Feeds levels to a two-bar meter lying on a fade and checks the lit segments, the scale between
 * the bars, the peak readout and the red peak lines. Time is the test window's own and advances
 * through wait, so holds of several seconds can be stepped through. Peaks persist between calls,
 * so the order of levels within a test matters.
 */
#include <chrono>
#include <cmath>

#include "WidgetFixture.h"
#include "gui/BitmapFont.h"
#include "gui/nFaded.h"
#include "gui/nVU.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;

constexpr int kLeftBar = 0;
// The meter is 52 wide: the bars take columns 0 to 14 and 37 to 51, and the scale lies between
// them.
constexpr int kRightBar = 37;
constexpr int kNothingLit = -1;
constexpr std::uint32_t kUnlit = 0x202020;

/// A meter of the layout's size in the window's corner.
class Meter : public WidgetFixture {
protected:
    /// The first lit segment, looked for in the column that peak lines leave free.
    int topOf(int bar) {
        // Segments are looked for on even rows from 2, which is the highest a bar reaches.
        for (int row = 2; row < 127; row += 2) {
            if (pixel(bar + 14, row) != kUnlit) return row;
        }
        return kNothingLit;
    }

    std::string peaksAfter(std::chrono::seconds time, float left, float right) {
        // The wait comes before the new levels, so they arrive at the later time; idle then lets
        // the meter act on it before the text is read.
        window.wait(time);
        meter->setLevels(2, left, right);
        frame->idle();
        return meter->getPeakText();
    }

    // Must be declared before meter, whose initialiser uses it as parent.
    nFaded* fade = add<nFaded>(*frame, CRect(0, 0, 100, 135), 7);
    nVU* meter = add<nVU>(*fade, &editor, CRect(0, 0, 52, 127), kTag, font());
};

TEST_F(Meter, BarsRiseWithTheirLevels) {
    // Halving the level from 1 to 0.5 lowers the bar by ten rows. From 8 upwards it stays at the
    // top, while zero, negative and NAN light nothing. The right bar is kept at 0.5 to show that
    // the left one does not disturb it.
    const std::pair<float, int> cases[] = {
        {1.0f, 48}, {0.5f, 58},    {0.0f, kNothingLit}, {8.0f, 2},
        {1e30f, 2}, {INFINITY, 2}, {NAN, kNothingLit},  {-1.0f, kNothingLit}};
    for (const auto& [level, row] : cases) {
        meter->setLevels(2, level, 0.5f);
        EXPECT_EQ(topOf(kLeftBar), row) << level;
        EXPECT_EQ(topOf(kRightBar), 58) << level;
    }

    meter->setLevels(1, 8, 0);
    // With one channel the right bar follows the first level too: its top segment is lit although
    // the second level is 0.
    EXPECT_EQ(pixel(kRightBar + 14, 2), 0xFF0000u);
    EXPECT_EQ(pixel(kRightBar + 14, 126), 0x00FFECu);
}

TEST_F(Meter, ScaleIsLabelledInDecibels) {
    const std::string labels[] = {"18", "13", " 7", " 0", "-8", "-18", "-32", "-54", "-100"};
    const BitmapFont glyphs(font());
    CDIB expected(52, 127);
    for (int i = 0; i < 9; ++i) {
        // The blank in front of the 7 and the 0 counts in the width and so shifts the digit.
        const int left = (52 - glyphs.getStringWidth(labels[i])) / 2;
        glyphs.drawString(0xFFFFFF, labels[i], expected, left, 15 * i);
    }
    for (int y = 0; y < 127; ++y) {
        for (int x = 15; x < kRightBar; ++x) {
            // Compares both ways, so missing ink and stray ink in the label colour both fail.
            ASSERT_EQ(pixel(x, y) == 0x6D7A85, expected.colourAt(x, y).red > 0) << x << ',' << y;
        }
    }
}

TEST_F(Meter, ReadoutGivesThePeaksOnTheMetersScale) {
    // Levels rise from case to case, as a held higher peak would hide a lower one. Infinity counts
    // as the largest float: 20 * log10(3.4e38) is 770.6.
    const std::pair<float, std::string> cases[] = {{NAN, "-inf"},     {1e-7f, "-140"},
                                                   {0.001f, "-60.0"}, {0.5f, "-6.0"},
                                                   {1.0f, "0.0"},     {INFINITY, "770.6"}};
    for (const auto& [level, text] : cases) {
        meter->setLevels(2, level, 0);
        EXPECT_EQ(meter->getPeakText(), text + "  -inf");
    }

    meter->setLevels(1, 1, 0);
    // The click drops the peak still held from the loop. On the VU scale full level then reads
    // 14.0 instead of 0.0.
    window.click({5, 5});
    meter->setStyle(nVU::kScaleVu);
    EXPECT_EQ(meter->getPeakText(), "14.0");
}

TEST_F(Meter, NewPeakInEitherChannelHoldsBothForFiveSeconds) {
    EXPECT_EQ(peaksAfter(0s, 1.0f, 0.1f), "0.0  -20.0");
    // At 4 s the right channel's new peak restarts the hold of both. The left peak of second 0
    // therefore still stands at second 9 and falls at second 10.
    EXPECT_EQ(peaksAfter(4s, 0.1f, 0.5f), "0.0  -6.0");
    EXPECT_EQ(peaksAfter(5s, 0.1f, 0.1f), "0.0  -6.0");
    // The two lines span rows 47 to 58 and stop before column 51, the one topOf reads in the right
    // bar.
    EXPECT_EQ(extentOf(0xFF0000), CRect(0, 47, 51, 59));
    EXPECT_EQ(peaksAfter(1s, 0.1f, 0.1f), "-20.0  -20.0");
}

TEST_F(Meter, OtherHoldModesWaitForAClickOrDrawNoLines) {
    meter->setStyle(nVU::kHoldUntilClicked);
    peaksAfter(0s, 1, 1);
    EXPECT_EQ(peaksAfter(60s, 0.1f, 0), "0.0  0.0");
    window.click({5, 5});
    // The click replaces the held peaks by the latest levels, 0.1 and 0.
    EXPECT_EQ(meter->getPeakText(), "-20.0  -inf");

    meter->setStyle(nVU::kHoldWithoutLines);
    EXPECT_EQ(peaksAfter(0s, 1, 1), "0.0  0.0");
    EXPECT_TRUE(extentOf(0xFF0000).isEmpty());
}

TEST_F(Meter, FollowsTheFadeWhenThatIsResized) {
    const std::uint32_t before = pixel(0, 101);
    fade->setViewSize({0, 0, 100, 240});
    EXPECT_NE(pixel(0, 101), before);
    // Row 101 lies between segments, where the background shows through. Column 80 is bare fade,
    // so a match means the meter grabbed the new one.
    EXPECT_EQ(pixel(0, 101), pixel(80, 101));
}

}  // namespace
}  // namespace fenwix::test
