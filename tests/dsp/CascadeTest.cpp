/*
 * Checks the filter cascades, and the bank that runs them, against two slow reference filters that
 * work one sample at a time. PlainBand moves its coefficients in a straight line, GlidingBand
 * along the path that Glide gives; the random tests edit bands, update and run the bank, then send
 * the same input through the references band by band. A reference has to be given each new design
 * before it filters the block that uses it. Further tests cover clicks, ringing, NaNs, fading to
 * zero and equality of the channels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "dsp/FFTEQBank2.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

/// One band as its definition has it: four sections that always run, sample by sample.
class PlainBand {
public:
    // An unchanged target must not restart the glide. A new one starts from the coefficients of
    // the last sample, wherever the previous glide had got to.
    void glideTo(const BiquadSections& next) {
        if (next == to) return;
        from = now;
        to = next;
        elapsed = 0;
    }

    double filter(double x) {
        // Sample 0 of a glide still uses the old coefficients, sample 500 is halfway, and sample
        // 1000 is the first at the target.
        const double progress = std::min(elapsed++ / 1000.0, 1.0);
        for (int i = 0; i < kMaxSections; ++i) {
            const BiquadCoeffs c = now[i] = to[i] + (from[i] - to[i]) * (1.0 - progress);
            auto& [x1, x2, y1, y2] = past[i];
            const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
            past[i] = {x, x1, y, y1};
            // A section that has arrived at unity, or was there all along, forgets its past and so
            // later starts from zeros. While it is still gliding to unity it has to keep its past,
            // as its coefficients are not yet those of unity.
            if (to[i] == kUnityBiquad && (elapsed > 1000 || from[i] == to[i])) past[i] = {};
            x = y;
        }
        return x;
    }

private:
    BiquadSections from = kUnitySections, to = kUnitySections, now = kUnitySections;
    std::array<std::array<double, 4>, kMaxSections> past{};
    int elapsed = 1001;
};

/// One band whose glide follows the path that Glide lays out, worked through one sample at a time.
class GlidingBand {
public:
    void glideTo(const BiquadSections& next) {
        if (next == path.end()) return;
        BiquadSections now;
        // toGo was already counted down after the last sample, so toGo + 1 is the position that
        // sample used. With toGo at -1, no glide under way, this gives 0, the end of the path.
        for (int i = 0; i < kMaxSections; ++i) now[i] = path.at(i, std::max(toGo + 1, 0));
        const int before = running;
        path = Glide(now, next);
        toGo = kGlideSamples;
        // Stages that the new design does not need have to run until they have glided to unity.
        // Going from four stages to one, running stays at 4 for the whole glide and drops to 1 in
        // filter().
        running = std::max(before, inUse(next));
    }

    double filter(double x) {
        for (int i = 0; i < running; ++i) {
            const BiquadCoeffs c = path.at(i, std::max(toGo, 0));
            auto& [x1, x2, y1, y2] = past[i];
            const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
            past[i] = {x, x1, y, y1};
            x = y;
        }
        if (toGo >= 0 && --toGo < 0) {
            // Stages that have glided to unity at the end of the chain stop, and forget.
            running = inUse(path.end());
            for (int i = running; i < kMaxSections; ++i) past[i] = {};
        }
        return x;
    }

private:
    // Counts up to the last section that is not unity; a unity section before it still counts,
    // since the chain runs without gaps.
    static int inUse(const BiquadSections& sections) {
        int stages = kMaxSections;
        while (stages > 0 && sections[stages - 1] == kUnityBiquad) --stages;
        return stages;
    }

    Glide path;
    std::array<std::array<double, 4>, kMaxSections> past{};
    int toGo = -1;
    int running = 0;
};

void setGainOnly(EQ& filter, double gain) {
    const double section[] = {gain, 0, 0, 0, 0};
    filter.setCoefficients(section);
}

Signal throughFilter(EQ& filter, Signal signal) {
    filter.processDouble(signal.data(), static_cast<int>(signal.size()));
    return signal;
}

TEST(Cascade, GlidesLinearlyFromWhereverItIs) {
    DF1Cascade filter;
    setGainOnly(filter, 3.0);
    // The 501 samples stop the glide from 1 to 3 at its middle. The next one has to start from 2
    // and reach 1 at sample 1000, which makes sample 999 equal to 1.001.
    const Signal up = throughFilter(filter, Signal(501, 1.0));
    EXPECT_NEAR(up[0], 1.0, 1e-12);
    EXPECT_NEAR(up[500], 2.0, 1e-12);

    filter.setUnity(false);
    const Signal down = throughFilter(filter, Signal(1100, 1.0));
    EXPECT_NEAR(down[0], 2.0, 1e-12);
    EXPECT_NEAR(down[999], 1.001, 1e-12);
    EXPECT_EQ(down[1000], 1.0);
}

TEST(Cascade, JumpAndResetAreNotLostBehindALaterDesign) {
    CorvasseEQ used, fresh;
    configure(used, {kFilterLowPass, 100});
    used.recalc(true);
    throughFilter(used, noise(2000, 1));
    // No sample is processed between these two calls and the next design. If either were put off
    // and then overwritten, the output would start from the old low-pass or its history and differ
    // from that of the fresh filter.
    used.setUnity(true);
    used.resetState();
    for (CorvasseEQ* filter : {&used, &fresh}) {
        configure(*filter, {kFilterPeak, 500, 9});
        filter->recalc(true);
    }
    EXPECT_EQ(throughFilter(used, noise(2000, 2)), throughFilter(fresh, noise(2000, 2)));
}

TEST(Cascade, RecoversFromNonFiniteInputAtTheNextBlock) {
    for (const double poison : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        CorvasseEQ filter;
        configure(filter, {kFilterHighPass, 100, 0, 1, 5});
        filter.recalc(true);
        // What comes out of the poisoned block is not checked. The next block must be exact zeros,
        // so the history of the two ones has to go as well.
        throughFilter(filter, {1.0, poison, 1.0});
        EXPECT_EQ(throughFilter(filter, Signal(16)), Signal(16));
    }
}

TEST(Cascade, SinglePrecisionFollowsDoubleAndFadesToZero) {
    CorvasseEQ narrow, wide;
    for (CorvasseEQ* filter : {&narrow, &wide}) {
        configure(*filter, {kFilterLowPass, 3000, 0, 2, 3});
        filter->recalc(true);
    }
    Signal input = noise(1500, 1);
    input.resize(3000);
    std::vector<float> samples(input.begin(), input.end());
    narrow.processFloat(samples.data(), static_cast<int>(samples.size()));
    EXPECT_LT(largestDifference(Signal(samples.begin(), samples.end()), throughFilter(wide, input)),
              1e-6);
    EXPECT_TRUE(
        std::ranges::none_of(samples, [](float x) { return std::fpclassify(x) == FP_SUBNORMAL; }));
}

// Bands come and go, change their order and their channels, and are moved in mid-glide.
TEST(Cascade, BankGivesTheSamplesOfThePlainDefinition) {
    constexpr int kLength = 24000;
    std::mt19937 random(3);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    FFTEQBank2 bank;
    std::array<std::array<PlainBand, EQBank::kBandCount>, kChannelCount> plain;
    Stereo actual = stereoNoise(kLength), expected = actual;

    for (int done = 0; done < kLength;) {
        // The first pass makes 80 edits, more than there are bands, so some bands are set more
        // than once before one update; later passes make none to two.
        for (int edits = done == 0 ? 80 : below(3); edits > 0; --edits) {
            const Band bell{kFilterPeak, 200.0f + below(9000), below(9) - 4.0f};
            const Band cut{kFilterLowPass, 15000.0f + below(2000), 0, 0.707f, 1 + below(8)};
            configure(bank, below(EQBank::kBandCount), below(2) ? bell : cut, below(3) - 1);
        }
        bank.update(true);
        const int end = std::min(done + below(1400), kLength);
        run(bank, actual, done, end);
        for (int c = 0; c < kChannelCount; ++c) {
            for (int band = 0; band < EQBank::kBandCount; ++band) {
                const auto& filter = dynamic_cast<DF1Cascade&>(*bank.getFilter(band, c));
                plain[c][band].glideTo(filter.getDesign().sections);
                // Each band filters the whole block before the next one starts. That equals going
                // sample by sample, since a band depends only on its own input and past. The bands
                // must stay in ascending order, because filters whose coefficients move cannot be
                // swapped without changing the result.
                for (int i = done; i < end; ++i) {
                    expected[c][i] = plain[c][band].filter(expected[c][i]);
                }
            }
        }
        done = end;
    }
    EXPECT_LT(largestDifference(actual, expected), 1e-10);
}

// Steep corners switched on and off bend their glides; short blocks and redesigns in mid-glide
// make every lane of the vector pass start and stop at its own sample.
TEST(Cascade, BankGlidesSampleBySampleAlongTheBentPath) {
    constexpr int kLength = 12000;
    std::mt19937 random(5);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    FFTEQBank2 bank;
    std::array<std::array<GlidingBand, EQBank::kBandCount>, kChannelCount> plain;
    Stereo actual = stereoNoise(kLength), expected = actual;

    for (int done = 0; done < kLength;) {
        for (int edits = done == 0 ? 40 : below(6); edits > 0; --edits) {
            const Band bands[] = {
                {kFilterFlat},
                {kFilterLowPass, 40.0f + below(60), 0, 0.707f, 7 + below(2)},
                {kFilterHighPass, below(2) ? 30.0f : 10000.0f, 0, 0.707f, 8},
                {kFilterPeak, 200.0f + below(9000), below(13) - 6.0f},
            };
            configure(bank, below(EQBank::kBandCount), bands[below(4)], below(3) - 1);
        }
        bank.update(true);
        const int end = std::min(done + 1 + below(below(2) ? 40 : 1500), kLength);
        run(bank, actual, done, end);
        for (int c = 0; c < kChannelCount; ++c) {
            for (int band = 0; band < EQBank::kBandCount; ++band) {
                const auto& filter = dynamic_cast<DF1Cascade&>(*bank.getFilter(band, c));
                plain[c][band].glideTo(filter.getDesign().wanted());
                for (int i = done; i < end; ++i) {
                    expected[c][i] = plain[c][band].filter(expected[c][i]);
                }
            }
        }
        done = end;
    }
    // The error is measured against the loudest sample, as rounding grows with the level; starting
    // at 1 keeps quiet output from tightening the limit.
    double peak = 1.0;
    for (const Signal& channel : expected) {
        for (const double x : channel) peak = std::max(peak, std::abs(x));
    }
    EXPECT_LT(largestDifference(actual, expected) / peak, 1e-12);
}

// The states are flushed by the samples that have passed, not at every block, so neither a NaN nor
// a tail that dies away may outlast what that allows, however short the blocks.
TEST(Cascade, BankInTinyBlocksForgetsNaNsAtOnceAndFadesToExactZero) {
    FFTEQBank2 bank;
    for (int band = 0; band < EQBank::kBandCount; ++band) {
        configure(bank, band, {kFilterPeak, 500.0f + 600.0f * band, band % 2 ? 6.0f : -6.0f, 3});
    }
    bank.update(true);
    Stereo signal = stereoNoise(2000);
    signal[1][1500] = std::nan("");
    for (Signal& channel : signal) channel.resize(60000);
    // 47 blocks of 32 samples end at 1504, so the NaN at 1500 falls into the last of them; from
    // there each block is one sample long, and sample 1504 must already be finite.
    for (int done = 0; done < 1504; done += 32) run(bank, signal, done, done + 32);
    for (int done = 1504; done < 60000; ++done) run(bank, signal, done, done + 1);

    EXPECT_TRUE(std::ranges::all_of(std::span(signal[1]).subspan(1504),
                                    [](double x) { return std::isfinite(x); }));
    for (const Signal& channel : signal) {
        EXPECT_TRUE(std::ranges::none_of(
            channel, [](double x) { return std::fpclassify(x) == FP_SUBNORMAL; }));
        EXPECT_EQ(channel.back(), 0.0);
    }
}

TEST(Cascade, UpdateInMidGlideKeepsLeftAndRightTogether) {
    FFTEQBank2 bank;
    Stereo signal{noise(2000, 1), noise(2000, 1)};
    configure(bank, 0, {kFilterPeak, 1000, 12});
    // update() comes every 250 samples, so it meets the glide of 1000 samples three times under
    // way. Both channels have the same input and must stay equal to the last bit.
    for (int done = 0; done < 2000; done += 250) {
        bank.update(true);
        run(bank, signal, done, done + 250);
    }
    EXPECT_EQ(signal[0], signal[1]);
}

TEST(Cascade, ChangesOfOrderAndStateDoNotClick) {
    constexpr int kStretch = 3000;
    const Band settings[] = {
        {kFilterLowPass, 400, 0, 0.707f, 2}, {kFilterLowPass, 400, 0, 0.707f, 8},
        {kFilterLowPass, 400, 0, 0.707f, 1}, {kFilterPeak, 400, 0},
        {kFilterLowPass, 400, 0, 0.707f, 7}, {kFilterPeak, 400, 6}};
    CorvasseEQ filter;
    double last = 0.0, largestStep = 0.0;
    int time = 0;
    for (const Band& band : settings) {
        configure(filter, band);
        filter.recalc(true);
        Signal tone(kStretch);
        // time runs on across the settings, so the tone itself never jumps; its own largest step
        // is about 0.02, well below the limit of 0.15.
        for (double& sample : tone) sample = std::sin(0.02 * time++);
        for (const double sample : throughFilter(filter, tone)) {
            largestStep = std::max(largestStep, std::abs(sample - last));
            last = sample;
        }
    }
    EXPECT_LT(largestStep, 0.15);
}

TEST(Cascade, GlideToOrFromALowCornerDoesNotRing) {
    const Band off{kFilterFlat};
    const Band lowPass{kFilterLowPass, 80, 0, 0.707f, 8};
    const Band highPass{kFilterHighPass, 30, 0, 0.707f, 8};
    const struct {
        Band from, to;
    } cases[] = {
        {off, lowPass},
        {lowPass, off},
        {{kFilterLowPass, 8000, 0, 0.707f, 7}, {kFilterLowPass, 40, 0, 0.707f, 7}},
        {highPass, {kFilterHighPass, 10000, 0, 0.707f, 8}},
    };
    for (const auto& c : cases) {
        CorvasseEQ filter;
        Signal output;
        for (const Band& band : {c.from, c.to}) {
            configure(filter, band);
            filter.recalc(true);
            // Only the output of the second pass is kept: the first settles the filter on the
            // starting band, and the second holds the glide under test.
            output = throughFilter(filter, noise(4000, 1));
        }
        EXPECT_LT(largestDifference(output, Signal(output.size())), 1.0) << &c - cases;
    }
}

}  // namespace
}  // namespace fenwix::test
