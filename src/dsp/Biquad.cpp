#include "dsp/Biquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <limits>

namespace fenwix {
namespace {

/// A squared magnitude |c0 + c1 z^-1 + c2 z^-2|^2 as a quadratic in t, the distance of cos w from
/// one end of the axis: t = 1 - cos w near DC, t = 1 + cos w near Nyquist. Seen from the end where
/// a pole or zero crowds, its small terms keep their precision, which they lose in cos w itself.
struct SquaredPolynomial {
    double edge, slope;  ///< c1 + (c0 + c2) cos w = edge + slope t
    double spread;       ///< (c0 - c2)^2, the weight of sin^2 w = t (2 - t)

    SquaredPolynomial(double c0, double c1, double c2, double end)
        : edge(c1 + (c0 + c2) * end), slope(-(c0 + c2) * end), spread((c0 - c2) * (c0 - c2)) {}

    /// As a sum of two squares, so that nothing cancels.
    double at(double t) const {
        const double near = edge + slope * t;
        return spread * t * (2.0 - t) + near * near;
    }

    double constant() const { return edge * edge; }
    double linear() const { return 2.0 * spread + 2.0 * edge * slope; }
    double quadratic() const { return slope * slope - spread; }
};

/// The candidates for the largest magnitude, seen from one end: the other end, and where the
/// derivative of numerator over denominator vanishes.
double peakSeenFrom(const BiquadCoeffs& b, double end) {
    const SquaredPolynomial n(b.b0, b.b1, b.b2, end);
    const SquaredPolynomial d(1.0, b.a1, b.a2, end);
    const auto magnitude = [&](double t) {
        const double denominator = d.at(t);
        return denominator > 0.0 ? std::sqrt(n.at(t) / denominator)
                                 : std::numeric_limits<double>::infinity();
    };

    // (n/d)' = 0 where n' d - n d' = 0: a quadratic, since the cubic terms cancel.
    const double a = n.quadratic() * d.linear() - n.linear() * d.quadratic();
    const double bHalf = n.quadratic() * d.constant() - n.constant() * d.quadratic();
    const double c = n.linear() * d.constant() - n.constant() * d.linear();
    double peak = std::max(magnitude(0.0), magnitude(2.0));
    const double discriminant = bHalf * bHalf - a * c;
    if (discriminant < 0.0) return peak;
    const double q = -(bHalf + std::copysign(std::sqrt(discriminant), bHalf));
    for (const double t : {q / a, c / q}) {
        if (t > 0.0 && t < 2.0) peak = std::max(peak, magnitude(t));
    }
    return peak;
}

}  // namespace

SquaredResponse squaredResponse(const BiquadCoeffs& biquad, double w) {
    const std::complex<double> z = std::polar(1.0, w);
    const std::complex<double> zSquared = std::polar(1.0, 2.0 * w);
    return {std::norm(biquad.b0 * zSquared + biquad.b1 * z + biquad.b2),
            std::norm(zSquared + biquad.a1 * z + biquad.a2)};
}

double biquadMagnitude(const BiquadCoeffs& biquad, double w) {
    const SquaredResponse response = squaredResponse(biquad, w);
    return std::sqrt(response.numerator / response.denominator);
}

double biquadPeak(const BiquadCoeffs& biquad) {
    return std::max(peakSeenFrom(biquad, 1.0), peakSeenFrom(biquad, -1.0));
}

bool isStable(const BiquadCoeffs& biquad) {
    return std::isfinite(biquad.b0 + biquad.b1 + biquad.b2) && biquad.a2 < 1.0 &&
           std::abs(biquad.a1) < 1.0 + biquad.a2;
}

}  // namespace fenwix
