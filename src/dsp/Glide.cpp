#include "dsp/Glide.h"

#include <algorithm>
#include <cmath>

namespace fenwix {
namespace {

/// How far a straight glide may rise above both its ends, as a ratio of powers: 6 dB.
constexpr double kAllowedRise = 4.0;

/// c0 + c1 z^-1 + c2 z^-2 as the analog polynomial whose bilinear transform it is.
struct Polynomial {
    Polynomial(double c0, double c1, double c2)
        : atDC(c0 + c1 + c2), damping(2.0 * (c0 - c2)), atNyquist(c0 - c1 + c2) {}

    /// The squared magnitude where the analog frequency is the root of `u`.
    double squaredAt(double u) const {
        const double real = atDC - atNyquist * u;
        return real * real + damping * damping * u;
    }

    double atDC, damping, atNyquist;
};

Polynomial numerator(const BiquadCoeffs& biquad) {
    return {biquad.b0, biquad.b1, biquad.b2};
}

Polynomial denominator(const BiquadCoeffs& biquad) {
    return {1.0, biquad.a1, biquad.a2};
}

/// The largest squared gain at DC, at Nyquist and at the poles' own frequency.
double squaredPeak(const BiquadCoeffs& biquad) {
    const Polynomial top = numerator(biquad);
    const Polynomial bottom = denominator(biquad);
    const double atDC = top.atDC / bottom.atDC;
    const double atNyquist = top.atNyquist / bottom.atNyquist;
    const double poles = bottom.atDC / bottom.atNyquist;
    return std::max(
        {atDC * atDC, atNyquist * atNyquist, top.squaredAt(poles) / bottom.squaredAt(poles)});
}

/// A polynomial's value at DC goes with the square of its frequency. This bend makes the root of
/// that value move in a straight line, as the damping does.
double bendBetween(const Polynomial& from, const Polynomial& to) {
    const double sum = from.atDC + to.atDC;
    const double geometricMean = std::copysign(std::sqrt(std::abs(from.atDC * to.atDC)), sum);
    return (2.0 * geometricMean - sum) / (kGlideSamples * kGlideSamples);
}

}  // namespace

Glide::Glide(const BiquadSections& from, const BiquadSections& to) : targets(to) {
    for (int stage = 0; stage < kMaxSections; ++stage) {
        increments[stage] = (to[stage] - from[stage]) * (1.0 / kGlideSamples);
    }
    if (!rings()) return;

    for (int stage = 0; stage < kMaxSections; ++stage) {
        bends[stage] = {bendBetween(numerator(from[stage]), numerator(to[stage])),
                        bendBetween(denominator(from[stage]), denominator(to[stage]))};
    }
    isBent = true;
}

double Glide::squaredPeakAt(int samplesToGo) const {
    double product = 1.0;
    for (int stage = 0; stage < kMaxSections; ++stage) {
        if (increments[stage] != BiquadCoeffs{}) product *= squaredPeak(at(stage, samplesToGo));
    }
    return product;
}

// The lower a corner, the closer to its end of the glide the resonance lies.
bool Glide::rings() const {
    const double limit = kAllowedRise * std::max(squaredPeakAt(kGlideSamples), squaredPeakAt(0));
    for (int distance = kGlideSamples / 2; distance > 0; distance /= 3) {
        if (squaredPeakAt(distance) > limit || squaredPeakAt(kGlideSamples - distance) > limit) {
            return true;
        }
    }
    return false;
}

}  // namespace fenwix
