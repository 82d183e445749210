/*
 * Checks the analog filter designs and the digital filters derived from them. The helpers design
 * the sections of a Band and read their magnitude, which the tests compare with values known from
 * theory, with a scan over frequency or with the inverse filter. The later tests then hold matched
 * biquads and the RBJ filters against the same analog curves.
 */
#include "dsp/AnalogPrototype.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "dsp/BiquadMapping.h"
#include "dsp/CorvasseEQ.h"
#include "dsp/Dispatch.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

constexpr double kPi = std::numbers::pi;

// `unit` scales the frequency: 1 keeps the design in Hz, as magnitude() reads it, and 2 pi gives
// the radians per second that MagnitudeCurve and matchedSection are used with here.
AnalogSections prototype(const Band& band, double unit = 1.0) {
    AnalogSections sections{};
    designAnalogPrototype(band.type, sections.data(), 0, static_cast<float>(band.frequency * unit),
                          band.gain, band.q, band.shift, 0.0f, band.order);
    return sections;
}

double magnitude(const Band& band, float hz) {
    return analogMagnitude(band.order, prototype(band).data(), hz);
}

// A gain of 20 dB is a factor of 10. The bell with a Q of 2/3 has half its decibels an octave
// away, hence the root of 10 at 2000 Hz. An eighth-order high-pass has four sections, each with
// magnitude Q at the corner, so a Q of 2 gives 2^4 = 16. In the third-order low-pass only the
// second-order section has the Q of 3, and the first-order one adds 1/sqrt(2).
TEST(AnalogPrototype, ShapesHaveTheirTextbookMagnitudes) {
    const struct {
        Band band;
        float hz;
        double expected;
    } cases[] = {
        {{kFilterFlat}, 0, 1.0},
        {{kFilterFlat, 0}, 0, 1.0},
        {{kFilterPeak, 1000, 20, 3}, 1000, 10.0},
        {{kFilterPeak, 1000, -20, 3}, 1000, 0.1},
        {{kFilterPeak, 1000, 20, 2.0f / 3}, 2000, std::sqrt(10.0)},
        {{kFilterLowShelf, 1000, 20}, 0, 10.0},
        {{kFilterLowShelf, 1000, -20}, 1e7, 1.0},
        {{kFilterHighShelf, 1000, -20}, 1e7, 0.1},
        {{kFilterHighShelf, 1000, 0, 9, 2, 70}, 1200, 1.0},
        {{kFilterNotch}, 1000, 0.0},
        {{kFilterBandPass, 1000, 20, 4}, 1000, 10.0},
        {{kFilterAllPass}, 1234, 1.0},
        {{kFilterHighPass, 1000, 0, 1, 1}, 0, 0.0},
        {{kFilterHighPass, 1000, 0, 2, 8}, 1000, 16.0},
        {{kFilterLowPass, 1000, 0, 3, 3}, 1000, 3.0 / std::sqrt(2.0)},
        {{kFilterLowPass, 1000, 20, 1, 5}, 0, 10.0},
    };
    // The case number in the message is a pointer difference, so `c` must stay a reference into
    // the array.
    for (const auto& c : cases) {
        EXPECT_NEAR(magnitude(c.band, c.hz), c.expected, 1e-5) << "case " << &c - cases;
    }
}

TEST(AnalogPrototype, CurveReadAtManyFrequenciesIsReadAtEachAlone) {
    // A frequency count that no vector width divides, DC, the band itself, and a curve that is 0/0
    // everywhere.
    const Band bands[] = {{kFilterPeak, 1000, 9, 3},
                          {kFilterLowPass, 3000, 0, 2, 7},
                          {kFilterNotch, 500},
                          {kFilterFlat, 0}};
    const std::vector<double> w{
        0.0, 1.0, 100.0, 2 * kPi * 500, 2 * kPi * 1000, 2 * kPi * 3000, 1e4, 3e4, 1e5, 2e5, 1e6};
    for (const bool useAvx : {false, true}) {
        gUseAvx = useAvx;
        for (const Band& band : bands) {
            const AnalogSections sections = prototype(band, 2 * kPi);
            const MagnitudeCurve curve(band.order, sections.data());
            std::vector<float> magnitudes(w.size());
            curve.at(w, magnitudes);
            for (std::size_t k = 0; k < w.size(); ++k) {
                // The match is exact, and since NaN equals nothing, the 0/0 curve must give a real
                // number too.
                EXPECT_EQ(magnitudes[k], curve.at(w[k])) << band.type << " at " << w[k];
            }
        }
    }
    // The flag is shared by the whole process, so it is set again for the tests that follow.
    gUseAvx = true;
}

TEST(AnalogPrototype, ShelfCutUndoesTheSameBoost) {
    for (const int type : {kFilterLowShelf, kFilterHighShelf}) {
        for (const float hz : {10.0f, 700.0f, 1000.0f, 1500.0f, 20000.0f}) {
            EXPECT_NEAR(magnitude({type, 1000, 6, 2, 2, 50}, hz) *
                            magnitude({type, 1000, -6, 2, 2, 50}, hz),
                        1.0, 1e-6);
        }
    }
}

TEST(AnalogPrototype, ShiftSkewsOnlyAResonantShelf) {
    EXPECT_NEAR(shelfQs(6, 2, 50).zeros, 0.902, 5e-4);
    EXPECT_NEAR(shelfQs(6, 2, 50).poles, 1.160, 5e-4);
    EXPECT_EQ(shelfQs(6, 0.5, 50).zeros, shelfQs(6, 0.5, 50).poles);
}

// With Q at 1, each order adds 45 degrees at the corner: lag for a low-pass, lead for a high-pass.
// Order 8 must therefore give a full turn of 2 pi, not 0, so the phases of the sections are summed
// without wrapping.
TEST(AnalogPrototype, PhaseIsThatOfTheWholeCascade) {
    for (int order = 1; order <= 8; ++order) {
        const auto phase = [order](int type, float hz) {
            return analogPhase(0, hz, type, 1000, 0, 1, 0, 0, order);
        };
        EXPECT_NEAR(phase(kFilterLowPass, 1000), -order * kPi / 4, 1e-6);
        EXPECT_NEAR(phase(kFilterHighPass, 1000), order * kPi / 4, 1e-6);
        EXPECT_EQ(phase(kFilterLowPass, 0), 0.0f);
    }
}

TEST(AnalogPrototype, PeakIsTheLargestMagnitude) {
    for (const Band& band :
         {Band{kFilterPeak, 100, 30, 40}, Band{kFilterHighPass, 100, 0, 1.2f},
          Band{kFilterLowShelf, 100, -24, 5, 2, 60}, Band{kFilterLowPass},
          Band{kFilterHighShelf, 100, 12, 0.3f}, Band{kFilterHighPass, 100, 0, 1, 1}}) {
        double largest = 0.0;
        // Scans four decades either side of 100 Hz, 2000 points to the decade. Point 0 is exactly
        // 100 Hz, so the narrow bell with a Q of 40 is met at its top.
        for (int i = -8000; i <= 8000; ++i) {
            largest = std::max(largest, magnitude(band, 100.0f * std::pow(10.0f, i / 2000.0f)));
        }
        EXPECT_NEAR(analogPeak(prototype(band)[0]) / largest, 1.0, 0.01) << band.type;
    }
}

TEST(AnalogPrototype, EffectiveQFollowsTheReferenceLevel) {
    EXPECT_EQ(effectiveBellQ(1.0, 3.0, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(effectiveBellQ(2.0, 3.0, 1.0), 3.0);
    EXPECT_DOUBLE_EQ(effectiveBellQ(2.0, 3.0, 0.5), 3.0 * std::sqrt(5.0));
    // A first argument of 0.5 must give the same as its reciprocal 2 above.
    EXPECT_DOUBLE_EQ(effectiveBellQ(0.5, 3.0, 0.5), 3.0 * std::sqrt(5.0));
}

TEST(BiquadMapping, BellHasTheAnalogGainAtItsCentreAndAtNyquist) {
    for (const float gain : {12.0f, -12.0f, 0.0f}) {
        BiquadCoeffs bell;
        designPeakingBiquad(gain, 12000, 1, 48000, &bell);
        // At a rate of 48000, 12000 Hz is pi / 2 and Nyquist is pi. The 0 dB case makes sure that
        // a bell without gain stays flat.
        EXPECT_NEAR(decibels(biquadMagnitude(bell, kPi / 2)), gain, 1e-5);
        EXPECT_NEAR(biquadMagnitude(bell, kPi), magnitude({kFilterPeak, 12000, gain, 1}, 24000),
                    1e-5);
    }
}

TEST(BiquadMapping, BlendedShelfIsRightAtBothEnds) {
    const Band band{kFilterHighShelf, 9000, 9, 0.6f};
    BiquadCoeffs shelf;
    // The frequency is passed in Hz, but the sections must have been designed in radians per
    // second.
    matchedSection(48000, band.frequency, &shelf, prototype(band, 2 * kPi).data());
    EXPECT_NEAR(biquadMagnitude(shelf, 0), 1.0, 1e-9);
    EXPECT_NEAR(decibels(biquadMagnitude(shelf, kPi) / magnitude(band, 24000)), 0.0, 0.1);
}

TEST(RBJCoeffs, IsThePrototypeOnAWarpedFrequencyAxis) {
    struct PlainEQ : RBJCoeffs, DF1Cascade {};
    for (int type = kFilterFlat; type <= kFilterAllPass; ++type) {
        const bool hasGain =
            type == kFilterPeak || type == kFilterLowShelf || type == kFilterHighShelf;
        PlainEQ filter;
        configure(filter, {type, 5000, hasGain ? 9.0f : 0.0f, 1.5f, 2, 40});
        for (const float hz : {300.0f, 4000.0f, 15000.0f}) {
            // The bilinear transform squeezes the endless analog axis into the range up to
            // Nyquist, following a tangent. Dividing by the tangent at 5000 Hz keeps the band's
            // own frequency in place, while 15000 Hz reads the analog curve at about 24470 Hz.
            const double warped = 5000 * std::tan(kPi * hz / 44100) / std::tan(kPi * 5000 / 44100);
            EXPECT_NEAR(filter.magnitudeAt(hz), filter.analogMagnitudeAt(warped, false), 1e-5)
                << "type " << type;
        }
    }
}

}  // namespace
}  // namespace fenwix::test
