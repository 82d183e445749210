#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "dsp/BiquadMapping.h"
#include "dsp/CorvasseEQ.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

BiquadSections design(CorvasseEQ& filter, const Band& band, float rate) {
    filter.setSampleRate(rate);
    configure(filter, band);
    filter.recalc(true);
    return filter.getDesign().sections;
}

TEST(BandDesign, ReproducesTheReferenceDesigns) {
    const struct {
        Band band;
        float rate;
        Signal expected;
    } cases[] = {
        {{kFilterPeak, 1000, 6},
         44100,
         {1.07045686, -1.85658026, 0.805015161, -1.84806505, 0.866957429}},
        {{kFilterLowShelf, 200, -9, 1.2f, 2, 30},
         48000,
         {0.988056103, -1.95032, 0.962932446, -1.94962952, 0.951513682}},
        {{kFilterHighPass, 80, 0, 0.707f, 4},
         44100,
         {0.991959614, -1.98391923, 0.991959608, -1.98387865, 0.98400752,  //
          0.991959614, -1.98391923, 0.991959608, -1.98387865, 0.98400752}},
        {{kFilterLowPass, 5000, 0, 1, 3},
         44100,
         {0.109489305, 0.252384055, -0.0155902113, -1.14340231, 0.489728809,  //
          0.443618368, 0.0771849339, -0.0148316451, -0.486709878, -0.00749279128}},
        {{kFilterHighPass, 500, 0, 0.707f, 1},
         48000,
         {0.968016049, -0.968042759, 2.66385559e-05, -0.936628501, -1.70961918e-05}},
    };
    CorvasseEQ filter;
    for (const auto& c : cases) {
        design(filter, c.band, c.rate);
        Signal actual(c.expected.size());
        filter.getCoefficients(actual.data());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // Seven significant digits, in plain double arithmetic with or without fused
            // multiply-add.
            EXPECT_NEAR(actual[i] / c.expected[i], 1.0, 1e-7) << "case " << &c - cases << ", " << i;
        }
    }
}

TEST(BandDesign, DesignsOnlyWhenForcedAndChanged) {
    CorvasseEQ filter;
    configure(filter, {kFilterPeak, 1000, 6});
    EXPECT_EQ(filter.magnitudeAt(1000), 1.0f);
    filter.recalc(true);
    EXPECT_NEAR(filter.matchRatioAt(1000), 1.0, 0.001);

    filter.setUnity(true);
    filter.setSpare(2);
    filter.recalc(true);
    EXPECT_EQ(filter.magnitudeAt(1000), 1.0f);
    filter.invalidateSnapshot();
    filter.recalc(true);
    EXPECT_NEAR(filter.matchRatioAt(1000), 1.0, 0.001);

    filter.setSampleRate(96000);
    filter.recalc(true);
    EXPECT_NEAR(filter.matchRatioAt(1000), 1.0, 0.001);
}

TEST(BandDesign, BandWithoutEffectIsFlat) {
    CorvasseEQ filter;
    for (const int type : {kFilterFlat, kFilterPeak, kFilterLowShelf, kFilterHighShelf}) {
        EXPECT_NE(design(filter, {kFilterNotch}, 48000), kUnitySections);
        EXPECT_FALSE(filter.isFlat());
        EXPECT_EQ(design(filter, {type, 1000, -0.009f}, 48000), kUnitySections);
        EXPECT_TRUE(filter.isFlat());
    }
    design(filter, {kFilterPeak, 1000, 20}, 48000);
    filter.setBypassed(1);
    filter.recalc(true);
    EXPECT_EQ(filter.magnitudeAt(1000), 1.0f);
    EXPECT_EQ(filter.analogMagnitudeAt(1000, false), 1.0f);
    EXPECT_NEAR(filter.analogMagnitudeAt(1000, true), 10.0, 1e-5);
}

TEST(BandDesign, ResonanceOfACutFadesTowardsNyquist) {
    CorvasseEQ filter;
    design(filter, {kFilterLowPass, 18000, 0, 2}, 44100);
    EXPECT_NEAR(filter.magnitudeAt(18000), 1.374, 0.06);
}

TEST(BandDesign, BandAboveNyquistIsDesignedJustBelowIt) {
    CorvasseEQ filter;
    const BiquadSections above = design(filter, {kFilterPeak, 20000, 6}, 32000);
    EXPECT_EQ(above, design(filter, {kFilterPeak, 15968, 6}, 32000));
    EXPECT_TRUE(isStable(above[0]));
}

TEST(BandDesign, LowBandKeepsItsShapeAtHighRates) {
    CorvasseEQ filter;
    for (const float rate : {96000.0f, 192000.0f, 384000.0f}) {
        design(filter, {kFilterNotch, 21.4f, 0, 3.3f}, rate);
        for (const float hz : {10.0f, 20.0f, 23.0f, 40.0f}) {
            EXPECT_NEAR(decibels(filter.matchRatioAt(hz)), 0.0, 0.05) << rate << " " << hz;
        }
    }
}

TEST(BandDesign, FitWithAHiddenResonanceGivesWayToItsStart) {
    constexpr float kRate = 44100;
    CorvasseEQ filter;
    BiquadCoeffs start;
    designPeakingBiquad(-24, 23, 0.1f, kRate, &start);
    EXPECT_EQ(design(filter, {kFilterPeak, 23, -24, 0.1f}, kRate)[0], start);

    const Band cut{kFilterHighPass, 16389, 0, 47.6f};
    const BiquadCoeffs section = design(filter, cut, kRate)[0];
    const double poleAngle = std::acos(-section.a1 / (2 * std::sqrt(section.a2)));
    EXPECT_LT(biquadMagnitude(section, poleAngle), 2 * cut.q);
}

TEST(BandDesign, NoSettingGivesAnUnstableOrRingingSection) {
    constexpr float kRates[] = {8000, 22050, 32000, 44100, 48000, 96000, 192000, 384000};
    std::mt19937 random(7);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    CorvasseEQ filter;
    // Were a fitted section not dropped for its start when it rings, about one of these designs in
    // two thousand would ring, a third of them of odd order: so many are needed to meet several.
    for (int i = 0; i < 10000; ++i) {
        Band band{kFilterHighPass + i % 7,
                  10 * std::pow(2200.0f, between(0, 1)),
                  between(-36, 36),
                  0.1f * std::pow(500.0f, between(0, 1)),
                  2,
                  between(-100, 100)};
        if (band.type == kFilterHighPass || band.type == kFilterLowPass) {
            band.order = 1 + static_cast<int>(random() % 8);
            band.gain = 0;
        }
        const BiquadSections sections = design(filter, band, kRates[random() % std::size(kRates)]);
        AnalogSections analog{};
        filter.designAnalog(analog.data());

        for (int stage = 0; stage < filter.stageCount(); ++stage) {
            const BiquadCoeffs& s = sections[stage];
            ASSERT_TRUE(isStable(s)) << "design " << i;
            const auto pole = (std::sqrt(std::complex(s.a1 * s.a1 - 4 * s.a2)) - s.a1) / 2.0;
            const double ceiling = decibels(std::max(analogPeak(analog[stage]), 1.0));
            for (const double w : {0.0, std::arg(pole), std::numbers::pi}) {
                ASSERT_LE(decibels(biquadMagnitude(s, w)), ceiling + 6.01) << "design " << i;
            }
        }
    }
}

}  // namespace
}  // namespace fenwix::test
