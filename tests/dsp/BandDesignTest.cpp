#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "dsp/BiquadMapping.h"
#include "dsp/CorvasseEQ.h"
#include "dsp/Dispatch.h"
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

TEST(BandDesign, DesignDoesNotDependOnTheInstructionSet) {
    const Band bands[] = {{kFilterPeak, 1000, 6, 2},
                          {kFilterPeak, 150, -12, 8},
                          {kFilterHighShelf, 8000, 9, 1.5f},
                          {kFilterHighPass, 60, 0, 1.2f, 5},
                          {kFilterLowPass, 30000, 0, 0.7f, 4}};
    const auto designs = [&](bool useAvx) {
        gUseAvx = useAvx;
        std::vector<BiquadSections> made;
        for (const float rate : {44100.0f, 96000.0f}) {
            for (Band band : bands) {
                // A band that moves fits on from its last design.
                CorvasseEQ filter;
                for (int move = 0; move < 4; ++move, band.frequency *= 1.03f) {
                    made.push_back(design(filter, band, rate));
                }
            }
        }
        gUseAvx = true;
        return made;
    };
    EXPECT_EQ(designs(true), designs(false));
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

/// The largest difference in dB between the designed band and its curve, on a dense grid from 20 Hz
/// to `highestHz`, with levels below `floorDb` counted as `floorDb`.
double largestDeparture(const CorvasseEQ& filter, double highestHz, double floorDb = -120) {
    const auto level = [=](double gain) { return std::max(decibels(gain), floorDb); };
    double largest = 0;
    for (int k = 0; k <= 2000; ++k) {
        const double hz = 20 * std::pow(highestHz / 20, k / 2000.0);
        const float analog = filter.analogMagnitudeAt(static_cast<float>(hz), false);
        largest = std::max(
            largest, std::abs(level(filter.magnitudeAt(static_cast<float>(hz))) - level(analog)));
    }
    return largest;
}

TEST(BandDesign, BandNearOrAboveNyquistFollowsItsOwnCurve) {
    // The first three lie above Nyquist, and are held to their curve up to 0.45 of the rate. The
    // last two were pulled to a low Q as though they were near Nyquist at 44.1 kHz, and are held
    // to it at their own frequency.
    const struct {
        Band band;
        float rate;
        double allowedDb;
    } cases[] = {
        {{kFilterNotch, 20000}, 22050, 1},
        {{kFilterHighShelf, 20000, 12}, 22050, 1},
        {{kFilterHighPass, 20000, 0, 2, 4}, 22050, 3},
        {{kFilterLowPass, 20000, 0, 4, 4}, 96000, 1.5},
        {{kFilterHighPass, 19361, 0, 3.2f, 7}, 96000, 1.5},
    };
    CorvasseEQ filter;
    for (const auto& c : cases) {
        design(filter, c.band, c.rate);
        const float hz = c.band.frequency;
        const double departure = hz < c.rate / 2 ? std::abs(decibels(filter.matchRatioAt(hz)))
                                                 : largestDeparture(filter, 0.45 * c.rate);
        EXPECT_LT(departure, c.allowedDb) << &c - cases;
    }
}

// Below 44.1 kHz a band above Nyquist shows only what is left of it below, a flank that no closed
// form is designed for. Every type, and cuts of any order, with Q up to 2 follow it within 3 dB,
// however steep, deep or resonant, wherever it can be heard. A first-order high-pass, which the
// fit from its one-pole start missed by up to 4 dB, follows within half a dB. Judged down to the
// depths of a high-pass's skirt, where nothing is heard, the fourth-order one chose a resonance
// 34 dB above its curve at the top; a resonant low-pass just above Nyquist, whose least-squares
// section put a pole and a zero side by side, stayed 20 dB below its curve, and so did shelves of
// 34 to 35 dB whose least squares weighed their deepest points too much to factor.
TEST(BandDesign, BandAboveNyquistAtALowRateFollowsWhatIsLeftOfIt) {
    const struct {
        Band band;
        float rate;
    } resonant[] = {{{kFilterHighPass, 14730.1777f, 0, 0.91632092f, 4}, 8000},
                    {{kFilterLowPass, 14626.1426f, 0, 1.01026881f, 6}, 22050},
                    {{kFilterHighShelf, 13702.7354f, -35.3949051f, 1.83747315f}, 22050},
                    {{kFilterHighShelf, 13208.332f, -33.9706001f, 1.53521514f}, 22050},
                    {{kFilterHighShelf, 16146.6904f, 34.179615f, 1.90647924f}, 32000}};
    for (const auto& c : resonant) {
        CorvasseEQ filter;
        design(filter, c.band, c.rate);
        EXPECT_LT(largestDeparture(filter, 0.45 * c.rate, -60), 3) << c.band.type;
    }

    const float rates[] = {8000, 22050, 32000};
    const auto aboveNyquist = [](float rate, double share) {
        return static_cast<float>(rate / 2 * std::pow(22000 / (rate / 2), share));
    };
    for (const float rate : rates) {
        for (int i = 0; i < 50; ++i) {
            CorvasseEQ filter;
            design(filter, {kFilterHighPass, aboveNyquist(rate, i / 50.0), 0, 0.707f, 1}, rate);
            EXPECT_LT(largestDeparture(filter, 0.45 * rate, -60), 0.5) << i << ", " << rate;
        }
    }

    std::mt19937 random(7);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const int types[] = {kFilterPeak,  kFilterLowShelf, kFilterHighShelf,
                         kFilterNotch, kFilterHighPass, kFilterLowPass};
    for (const int type : types) {
        for (const float rate : rates) {
            for (int i = 0; i < 150; ++i) {
                const bool isCut = type == kFilterLowPass || type == kFilterHighPass;
                Band band{type, aboveNyquist(rate, between(0, 1)),
                          isCut ? 0.0f : static_cast<float>(between(-36, 36)),
                          static_cast<float>(0.1 * std::pow(20, between(0, 1)))};
                if (isCut) band.order = 1 + static_cast<int>(between(0, 8));
                CorvasseEQ filter;
                design(filter, band, rate);
                EXPECT_LT(largestDeparture(filter, 0.45 * rate, -60), 3)
                    << "type " << type << " at " << band.frequency << " Hz, " << band.gain
                    << " dB, Q " << band.q << ", order " << band.order << ", " << rate << " Hz";
            }
        }
    }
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

TEST(BandDesign, PeakOfASectionIsFoundWhereNoGridLooks) {
    // Poles a hair inside the unit circle ring at one frequency only; zeros on it cut there.
    std::mt19937 random(3);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int i = 0; i < 300; ++i) {
        const double poleRadius = 1 - std::pow(10.0, between(-7, -1));
        const double zeroRadius = between(0, 1.2);
        const double poleAngle = i % 3 == 0 ? (i % 2 ? 0.0 : std::numbers::pi) : between(0, 3.14);
        const double zeroAngle = between(0, std::numbers::pi);
        // A pair of real poles stands for the angles 0 and pi: one of them near +1 or -1.
        const double realPole = std::cos(poleAngle) * poleRadius;
        BiquadCoeffs section{between(0.1, 2), -2 * zeroRadius * std::cos(zeroAngle),
                             zeroRadius * zeroRadius,
                             i % 3 == 0 ? -(realPole + 0.3) : -2 * poleRadius * std::cos(poleAngle),
                             i % 3 == 0 ? realPole * 0.3 : poleRadius * poleRadius};
        section.b1 *= section.b0;
        section.b2 *= section.b0;

        // The largest gain lies at a pole's angle, near enough: there, and a little either side.
        double scanned = 0;
        for (int k = 0; k <= 20000; ++k) {
            scanned = std::max(scanned, biquadMagnitude(section, std::numbers::pi * k / 20000));
        }
        for (const double offset : {-1e-6, 0.0, 1e-6}) {
            const double w = std::clamp(poleAngle + offset, 0.0, std::numbers::pi);
            scanned = std::max(scanned, biquadMagnitude(section, w));
        }
        const double peak = biquadPeak(section);
        EXPECT_GE(peak, scanned * (1 - 1e-6)) << i;
        EXPECT_LE(peak, scanned * 1.01) << i;
    }
}

TEST(BandDesign, NoSettingRingsAboveItsCurve) {
    constexpr float kRates[] = {8000, 22050, 32000, 44100, 48000, 88200, 96000, 192000, 384000};
    std::mt19937 random(7);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    CorvasseEQ filter;
    const auto check = [&](const Band& band, float rate, const std::string& name) {
        const BiquadSections sections = design(filter, band, rate);
        AnalogSections analog{};
        filter.designAnalog(analog.data());

        // Every section at its true largest gain, against the curve's largest gain below Nyquist.
        double designed = 0, drawn = 0;
        for (int stage = 0; stage < filter.stageCount(); ++stage) {
            ASSERT_TRUE(isStable(sections[stage])) << name;
            designed += decibels(biquadPeak(sections[stage]));
            drawn += decibels(analogPeak(analog[stage], rate / 2));
        }
        ASSERT_LE(designed, std::max(drawn, 0.0) + 6.01) << name;
    };

    // Two that rang for most of a second, with a real pole beside a zero just below Nyquist.
    check({kFilterLowPass, 18882.5f, 0, 4.52f, 8}, 8000, "at 8 kHz");
    check({kFilterLowPass, 16557.76f, 0, 3.2399f, 8}, 32000, "at 32 kHz");

    // About one of these designs in a thousand rings when the check looks at a few points only.
    for (int i = 0; i < 20000; ++i) {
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
        const float rate = kRates[random() % std::size(kRates)];
        check(band, rate, "design " + std::to_string(i));
    }
}

TEST(BandDesign, CutReachesItsDepthWhereTheFitCannotSee) {
    CorvasseEQ filter;
    design(filter, {kFilterPeak, 15384, -32, 7.41f}, 44100);
    EXPECT_NEAR(decibels(filter.magnitudeAt(15384)), -32, 1);

    // Resonant shelves whose floor lies 60 to 75 dB down, where an error in linear gain is nothing.
    for (const Band& shelf : {Band{kFilterLowShelf, 21022.5f, -34.5f, 7.15f},
                              Band{kFilterLowShelf, 18183.8f, -35.2f, 3.87f}}) {
        design(filter, shelf, 96000);
        EXPECT_LT(std::abs(decibels(filter.matchRatioAt(shelf.frequency))), 1.5) << shelf.frequency;
        EXPECT_LT(largestDeparture(filter, 0.45 * 96000), 1.5) << shelf.frequency;
    }

    std::mt19937 random(11);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    for (int i = 0; i < 300; ++i) {
        const float rate = i % 2 ? 44100 : 48000;
        const Band band{kFilterPeak, between(8000, 0.45f * rate), between(-36, 12),
                        0.3f * std::pow(10 / 0.3f, between(0, 1))};
        design(filter, band, rate);
        EXPECT_NEAR(decibels(filter.magnitudeAt(band.frequency)), band.gain, 1)
            << band.frequency << " Hz, " << band.gain << " dB, Q " << band.q << " at " << rate;
    }
}

// At 88.2 kHz and above, a band from 17 to 22 kHz is within 1.5 dB of its curve at its own
// frequency, whatever its gain, Q and order. Resonant shelf cuts 17 to 23 dB deep missed by up to
// 2.7 dB there, where both fits, counting their error in linear gain, leave the dip too shallow,
// and soft low-passes of high order by as much, their sections each a little. The deepest
// resonant shelf, polished without regard to its largest gain, rang 57 dB too high, and in its
// place its start stayed 3.6 dB short of its dip.
TEST(BandDesign, HighBandAtAHighRateMeetsItsCurveAtItsFrequency) {
    CorvasseEQ deepest;
    design(deepest, {kFilterLowShelf, 18198.0645f, -33.7220612f, 9.84443665f}, 96000);
    EXPECT_LT(std::abs(decibels(deepest.matchRatioAt(18198.0645f))), 1.5);

    std::mt19937 random(9);
    const auto between = [&](double low, double high) {
        return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
    };
    const int types[] = {kFilterPeak, kFilterLowShelf, kFilterHighShelf, kFilterHighPass,
                         kFilterLowPass};
    for (const float rate : {88200.0f, 96000.0f}) {
        for (int i = 0; i < 1000; ++i) {
            Band band{types[i % 5], between(17000, 22000), between(-36, 36),
                      static_cast<float>(0.1 * std::pow(100, between(0, 1)))};
            if (band.type == kFilterHighPass || band.type == kFilterLowPass) {
                band.gain = 0;
                band.order = 1 + static_cast<int>(between(0, 8));
            }
            CorvasseEQ filter;
            design(filter, band, rate);
            EXPECT_LT(std::abs(decibels(filter.matchRatioAt(band.frequency))), 1.5)
                << "type " << band.type << " at " << band.frequency << " Hz, " << band.gain
                << " dB, Q " << band.q << ", " << rate << " Hz";
        }
    }
}

// A resonant high-pass of high order between 10 and 13 kHz at 44.1 kHz, met exactly at its own
// frequency, stayed up to 20 dB below its curve above it, where its sections each missed a few dB.
TEST(BandDesign, ResonantCutFollowsItsCurveAboveItsBand) {
    for (const Band& band :
         {Band{kFilterHighPass, 12192, 0, 2.61f, 8}, Band{kFilterHighPass, 12427, 0, 6.42f, 5},
          Band{kFilterHighPass, 10836, 0, 9.98f, 8}}) {
        CorvasseEQ filter;
        design(filter, band, 44100);
        EXPECT_LT(largestDeparture(filter, 0.45 * 44100, -60), 4) << band.frequency;
    }
}

// A band that automation moves fits on from its last fit, and must follow its curve as closely as
// the same band designed afresh. Told to forget, or after a jump, it designs exactly as a new
// filter does.
TEST(BandDesign, MovedBandFollowsItsCurveAsAFreshOneAndForgetsItsPastOnRequest) {
    constexpr float kRate = 48000;
    const auto fresh = [&](const Band& band) {
        auto filter = std::make_unique<CorvasseEQ>();
        design(*filter, band, kRate);
        return filter;
    };
    const Band bands[] = {
        {kFilterPeak, 14000, 6, 2},          {kFilterPeak, 3000, -12, 0.5f},
        {kFilterHighShelf, 12000, -9, 0.7f}, {kFilterLowPass, 15000, 0, 1.5f, 3},
        {kFilterNotch, 9000, 0, 4},
    };
    for (const Band& end : bands) {
        CorvasseEQ moved;
        for (int step = 12; step >= 0; --step) {
            Band band = end;
            band.frequency *= std::exp2(-step / 36.0f);
            band.q *= std::exp2(step / 48.0f);
            design(moved, band, kRate);
        }
        const auto reference = fresh(end);
        EXPECT_LE(largestDeparture(moved, 0.45 * kRate),
                  largestDeparture(*reference, 0.45 * kRate) + 0.01)
            << end.type;
        Band nudged = end;
        nudged.q *= 1.05f;
        moved.forgetFits();
        EXPECT_EQ(design(moved, nudged, kRate), fresh(nudged)->getDesign().sections) << end.type;
        Band jumped = nudged;
        jumped.frequency /= 3;
        EXPECT_EQ(design(moved, jumped, kRate), fresh(jumped)->getDesign().sections) << end.type;
    }
}

// Automation sweeps a band back and forth by a third of an octave. Fitting on from its last fit, it
// can wander along a path where the fit's own error hardly changes, or stay in a poor minimum that
// a fresh fit leaves; it must never sound much further from its curve than the band designed
// afresh. Each of these once went 3 to 11 dB further.
TEST(BandDesign, AutomatedBandStaysAsCloseToItsCurveAsAFreshOne) {
    const struct {
        Band band;
        float rate;
    } cases[] = {
        {{kFilterLowPass, 13097.3076f, 0, 0.338961482f, 5}, 48000},
        {{kFilterLowShelf, 15460.0264f, -19.5266991f, 2.67567015f}, 96000},
        {{kFilterHighPass, 16089.5664f, 0, 1.14928401f, 5}, 96000},
        {{kFilterLowPass, 17509.5586f, 0, 4.04539061f, 7}, 22050},
        {{kFilterHighShelf, 8177.05615f, -20.8997784f, 6.30364275f}, 48000},
        {{kFilterHighShelf, 8759.26367f, -19.939621f, 3.13826752f}, 44100},
    };
    // Only what can be heard counts.
    const auto heardDeparture = [](const CorvasseEQ& filter, double highestHz) {
        const auto level = [](double gain) { return std::max(decibels(gain), -60.0); };
        double largest = 0;
        for (int k = 0; k <= 600; ++k) {
            const auto hz = static_cast<float>(20 * std::pow(highestHz / 20, k / 600.0));
            largest = std::max(largest, std::abs(level(filter.magnitudeAt(hz)) -
                                                 level(filter.analogMagnitudeAt(hz, false))));
        }
        return largest;
    };
    for (const auto& c : cases) {
        CorvasseEQ moved;
        for (int step = 0; step < 40; ++step) {
            Band band = c.band;
            band.frequency *= std::exp2(std::sin(0.3f * step) / 3);
            if (band.gain != 0) band.gain += 2 * std::sin(0.2f * step);
            design(moved, band, c.rate);
            CorvasseEQ fresh;
            design(fresh, band, c.rate);
            EXPECT_LE(heardDeparture(moved, 0.45 * c.rate),
                      heardDeparture(fresh, 0.45 * c.rate) + 3)
                << "type " << band.type << " at " << band.frequency << " Hz, step " << step;
        }
    }
}

}  // namespace
}  // namespace fenwix::test
