#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "dsp/Frame.h"

namespace fenwix {

/// The shape of a band.
enum FilterType : int {
    kFilterFlat = 0,
    kFilterHighPass = 1,
    kFilterLowShelf = 2,
    kFilterPeak = 3,
    kFilterNotch = 4,
    kFilterHighShelf = 5,
    kFilterLowPass = 6,
    kFilterBandPass = 7,
    kFilterAllPass = 8,
};

/// Second-order sections in a band of the highest order, 8.
inline constexpr int kMaxSections = 4;

constexpr int sectionCount(int order) {
    return std::clamp((order + 1) / 2, 0, kMaxSections);
}

/// H(s) = (num2 s^2 + num1 s + num0) / (den2 s^2 + den1 s + den0).
struct AnalogSection {
    double num2, num1, num0;
    double den2, den1, den0;
};

/// Room for any band's prototype.
using AnalogSections = std::array<AnalogSection, kMaxSections>;

/// Fills sectionCount(order) sections with the analog filter that defines a band: the curve that
/// the graph draws, the biquads are fitted to and the kernels are built from. `w0` may be in hertz
/// or in radians per second, as long as the queries use the same unit.
void designAnalogPrototype(int type, AnalogSection* out, int bypassed, float w0, float gainDb,
                           float q, float shiftPercent, float qReferenceDb, int order);

/// The section that designAnalogPrototype() repeats for a band that is not a cut, at the angular
/// frequency 1. It moves only with the band's type and settings, not with its frequency.
AnalogSection normalisedSection(int type, double gainDb, double q, double shiftPercent,
                                double qReferenceDb);

/// `normalised` moved to the frequency `w0`, as designAnalogPrototype() moves it.
AnalogSection sectionAt(const AnalogSection& normalised, double w0);

/// The linear magnitude of sectionCount(order) sections at `w`.
float analogMagnitude(int order, const AnalogSection* sections, float w);

/// A prototype made ready for many queries of its magnitude.
class MagnitudeCurve {
public:
    MagnitudeCurve(int order, const AnalogSection* prototype);

    /// analogMagnitude at `w`.
    float at(double w) const;

    /// The same at every entry of `w`, into the same entry of `magnitudes`, many at a time.
    void at(std::span<const double> w, std::span<float> magnitudes) const;

private:
    /// The numerator's and the denominator's coefficients side by side.
    struct Polynomials {
        Frame c2, c1, c0;
    };

    /// at() for every entry of `w`, as many at a time as `Lanes` holds.
    template <typename Lanes>
    void atIn(std::span<const double> w, std::span<float> magnitudes) const;

    /// at() in every lane of `w`.
    template <typename Lanes>
    std::array<float, sizeof(Lanes) / sizeof(double)> inLanes(Lanes w) const;

    int count;
    std::array<Polynomials, kMaxSections> sections;
};

/// Multiplies each entry of `curve` by analogMagnitude at the same entry of `frequencies`.
void applyAnalogMagnitude(int order, const AnalogSection* sections,
                          std::span<const float> frequencies, std::span<double> curve);

/// The largest magnitude that one section reaches at any frequency up to `highest`, in the unit of
/// the section's scaling.
double analogPeak(const AnalogSection& section,
                  double highest = std::numeric_limits<double>::infinity());

/// The phase of sectionCount(order) sections at `w`, in radians.
float analogPhase(int order, const AnalogSection* sections, float w);

/// The same for a prototype that is designed on the spot.
float analogPhase(int bypassed, float w, int type, float w0, float gainDb, float q,
                  float shiftPercent, float qReferenceDb, int order);

/// The Qs of a shelf's zeros and poles. Both stay at 0.707 for 0 dB and move with the gain.
struct ShelfQs {
    double zeros, poles;
};
ShelfQs shelfQs(double gainDb, double q, double shiftPercent);

/// The Q of a bell whose bandwidth is measured at another level. `gainRatio` is the square root of
/// the peak gain; an `exponent` of 1 leaves `q` as it is.
double effectiveBellQ(double gainRatio, double q, double exponent);

/// effectiveBellQ for a gain and a reference level in dB.
double bellQ(double gainDb, double q, double qReferenceDb);

/// Decibels to a linear amplitude.
double decibelsToGain(double decibels);

/// The magnitude of a response from its squared numerator and denominator; 0/0 counts as 1.
float magnitudeFromSquares(double numerator, double denominator);

}  // namespace fenwix
