/*
 * Checks the graph's calculations on their own, without a window, an editor or a host: the limits
 * of the zoom, the choice of the dB range, the type and Q of a new band, and the places of the
 * tooltip fields. The tests that need a plot build it with `plotOfSize()` and hand it to the code
 * under test. Rules that must hold everywhere are tried with random steps or a sweep over the
 * plot, exact results with tables of cases.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <tuple>

#include "editor/EQGraphPrefs.h"
#include "editor/graph/Bands.h"
#include "editor/graph/NewBand.h"
#include "editor/graph/TooltipLayout.h"
#include "editor/graph/ZoomWindow.h"

namespace fenwix::test {
namespace {

// The zoom is left as a new `ZoomWindow` has it, so a test that needs a narrower view sets it
// afterwards.
Plot plotOfSize(int width, int height) {
    Plot plot;
    plot.columnCount = width;
    plot.plotHeight = height;
    plot.displayRange = 12;
    return plot;
}

TEST(ZoomWindow, StaysInRangeAndAnOctaveWideWhateverIsDoneToIt) {
    std::mt19937 random(3);
    ZoomWindow zoom;
    for (int step = 0; step < 20000; ++step) {
        // Spread evenly over the logarithm, from about 0.14 Hz to 1.2 million Hz, so that many
        // requests lie beyond either end of the range.
        const double frequency = std::exp(std::uniform_real_distribution(-2.0, 14.0)(random));
        // Usually from -3 to 5 notches. One time in fifty the factor is 70, which allows up to 8 *
        // 70 - 3 = 557 in a single step.
        const int notches = static_cast<int>(random() % 9) * (random() % 50 ? 1 : 70) - 3;
        // Zero and NaN are included on purpose: neither may leave the window without a usable
        // range.
        const float rates[] = {0, 8000, 44100, 384000, std::nanf("")};
        switch (random() % 16) {
            case 0: zoom.followSampleRate(rates[random() % 5]); break;
            case 1: zoom.setLow(frequency); break;
            case 2: zoom.setHigh(frequency); break;
            case 3: zoom.centreOn(frequency); break;
            case 4: zoom.pan(-notches); break;
            case 5: zoom.zoomTowards(frequency, -notches); break;
            default: zoom.zoomTowards(frequency, notches);
        }
        ASSERT_GE(zoom.low(), 10);
        ASSERT_LE(zoom.high(), zoom.nyquist());
        // There is no tolerance, so rounding must not take the window even slightly below an
        // octave.
        ASSERT_GE(zoom.ratio(), 2);
    }
}

TEST(ZoomWindow, UpperEdgeFollowsTheSampleRateAndPushesTheLowerOne) {
    ZoomWindow zoom;
    zoom.setLow(9000);
    zoom.followSampleRate(96000);
    EXPECT_EQ(std::pair(zoom.low(), zoom.high()), std::pair(9000.0, 48000.0));
    // The new upper limit of 4000 Hz lies below the old lower edge of 9000 Hz. The lower edge is
    // pushed down to 2000 Hz, which leaves exactly the one octave that the window must keep.
    zoom.followSampleRate(8000);
    EXPECT_EQ(std::pair(zoom.low(), zoom.high()), std::pair(2000.0, 4000.0));
}

// The sign of a gain does not matter, and a slight overshoot is forgiven: 6.05 dB still fits the
// range of 6, while 6.2 dB needs 12.
TEST(DisplayRange, FitsTheGainsInViewThatHaveAnEffect) {
    for (const auto& [gain, range] :
         {std::pair{3.0F, 3}, {3.2F, 6}, {-6.05F, 6}, {6.2F, 12}, {13.0F, 18}, {-36.0F, 36}}) {
        EXPECT_EQ(displayRangeForGain(gain), range) << gain;
    }
    Bands bands;
    bands[0] = {0, kStateOff, kChannelsBoth, kTypePeak, 36};
    bands[1] = {1, kStateOn, kChannelsBoth, kTypeNotch, 36};
    bands[2] = {2, kStateOn, kChannelsBoth, kTypeHighPass, 36};
    bands[3] = {3, kStateBypassed, kChannelsSecond, kTypeLowShelf, -20};
    // Three bands at 36 dB do not count: one is off, and a notch and a high-pass make no use of
    // gain. The bypassed shelf does count, and its -20 dB needs 24. It acts on the second channel,
    // so in the first channel's view no band counts and the answer is the 6 passed in.
    EXPECT_EQ(displayRangeFor(bands, ChannelView::Both, 6), 24);
    EXPECT_EQ(displayRangeFor(bands, ChannelView::First, 6), 6);
}

TEST(NewBand, TypeAndQFollowThePlaceAsPreferred) {
    struct Case {
        EQGraphPrefs2 newBandTypes;
        double frequency, gain;
        BandType type;
        double q;
    };
    const Plot plot = plotOfSize(800, 400);
    // With 0 every place gives a plain peak. With 1 the frequency picks the type, with 2 the gain
    // does, and 3 combines both. The pair at -11 and -10 dB lies on either side of the switch from
    // notch to peak.
    for (const Case& c : {Case{0, 15, -11, kTypePeak, 0.707},
                          {1, 15, 0, kTypeHighPass, 0.707},
                          {1, 1000, -11, kTypePeak, 0.707},
                          {1, 5000, 0, kTypeHighShelf, 0.707},
                          {1, 11000, 0, kTypeLowPass, 0.707},
                          {2, 50, -11, kTypeNotch, 0.707},
                          {2, 50, -10, kTypePeak, 1.2},
                          {3, 50, 10, kTypeLowShelf, 1.2}}) {
        const PlotPoint point{static_cast<float>(plot.freqToX(c.frequency)),
                              static_cast<float>(plot.dbToY(c.gain))};
        const NewBand band = NewBand::at(point, plot, {0, c.newBandTypes});
        EXPECT_EQ(std::pair(band.type, band.q), std::pair(c.type, c.q))
            << c.frequency << " " << c.gain;
    }
}

TEST(NewBand, NarrowsWithTheZoom) {
    constexpr GraphPreferences kFollowsZoom{0, 1 << 6};
    Plot plot = plotOfSize(800, 400);
    EXPECT_NEAR(NewBand::at({400, 200}, plot, kFollowsZoom).q, 0.707, 1e-9);
    // This asks for less than an octave, which the window does not allow, so the view ends up at
    // its narrowest. The Q of 20 belongs to that view.
    plot.zoom.setLow(20000);
    EXPECT_NEAR(NewBand::at({400, 200}, plot, kFollowsZoom).q, 20, 1e-9);
}

TooltipLayout layoutAt(float x, float y, BandType type, TooltipStyle style) {
    Band band;
    band.type = type;
    return TooltipLayout::layoutTooltip(band, {x, y}, style, plotOfSize(522, 249));
}

TEST(TooltipLayout, FieldsStayInsideThePlotAndOffEachOtherAndTheHandle) {
    // A box is outlined on all four of its edges, each of which must be a pixel of the plot.
    const CRect plotArea(0, 0, 521, 248);
    for (const TooltipStyle style : {TooltipStyle::Scattered, TooltipStyle::List}) {
        for (const BandType type : {kTypePeak, kTypeLowShelf, kTypeNotch}) {
            // Each place is a column and a row packed into one number. A step of 7 does not divide
            // 522, so the columns tried shift from row to row. The sweep also runs through row
            // 249, one past the plot's last.
            for (int place = 0; place < 522 * 250; place += 7) {
                const TooltipLayout layout = layoutAt(place % 522, place / 522, type, style);
                ASSERT_EQ(layout.bounds().intersection(plotArea), layout.bounds()) << place;
                // No field may cover the handle itself, or the handle could not be grabbed through
                // its own tooltip.
                ASSERT_FALSE(layout.fieldAt(layout.anchor)) << place;
                for (int a = 0; a < kTipFieldCount; ++a) {
                    for (int b = 0; b < a; ++b) {
                        ASSERT_FALSE(layout.fields[a].overlaps(layout.fields[b])) << place;
                    }
                }
            }
        }
    }
}

// Scattered fields move in two ways. Gain and Q change sides: at column 500 a peak's Q goes to the
// left beyond the gain, while a notch, having no gain, puts it nearer. Others are pushed in just
// far enough: at row 245 a field 18 high would end at 254, so it moves up to end at 248. A list
// changes sides as a whole, above the handle at row 94 and below it at row 93.
TEST(TooltipLayout, FieldsThatWouldLeaveThePlotTakeAnotherSide) {
    using enum TooltipStyle;
    const std::tuple<TooltipLayout, TooltipField, CRect> cases[] = {
        {layoutAt(200, 100, kTypeLowShelf, Scattered), kTipShift, {305, 91, 375, 109}},
        {layoutAt(10, 100, kTypePeak, Scattered), kTipState, {0, 128, 25, 146}},
        {layoutAt(10, 100, kTypePeak, Scattered), kTipGain, {115, 91, 185, 109}},
        {layoutAt(500, 100, kTypePeak, Scattered), kTipQ, {325, 91, 395, 109}},
        {layoutAt(500, 100, kTypeNotch, Scattered), kTipQ, {405, 91, 475, 109}},
        {layoutAt(500, 100, kTypePeak, Scattered), kTipOff, {496, 128, 521, 146}},
        {layoutAt(300, 245, kTypePeak, Scattered), kTipQ, {325, 230, 395, 248}},
        {layoutAt(200, 20, kTypePeak, Scattered), kTipFrequency, {165, 76, 235, 94}},
        {layoutAt(200, 240, kTypePeak, Scattered), kTipOff, {270, 169, 295, 187}},
        {layoutAt(200, 94, kTypePeak, List), kTipType, {200, 14, 240, 30}},
        {layoutAt(200, 93, kTypePeak, List), kTipType, {200, 107, 240, 123}},
        {layoutAt(5, 154, kTypePeak, List), kTipQ, {0, 216, 110, 232}},
        {layoutAt(521, 155, kTypePeak, List), kTipQ, {410, 123, 520, 139}},
        {layoutAt(200, 130, kTypeNotch, List), kTipQ, {145, 176, 255, 192}},
        {layoutAt(200, 130, kTypePeak, None), kTipState, {}},
    };
    for (int index = 0; const auto& [layout, field, expected] : cases) {
        EXPECT_EQ(layout.fields[field], expected) << "case " << index;
        ++index;
    }
}

}  // namespace
}  // namespace fenwix::test
