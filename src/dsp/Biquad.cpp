#include "dsp/Biquad.h"

#include <cmath>
#include <complex>

namespace fenwix {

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

bool isStable(const BiquadCoeffs& biquad) {
    return std::isfinite(biquad.b0 + biquad.b1 + biquad.b2) && biquad.a2 < 1.0 &&
           std::abs(biquad.a1) < 1.0 + biquad.a2;
}

}  // namespace fenwix
