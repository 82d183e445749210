#pragma once

#include <array>

#include "dsp/AnalogPrototype.h"

namespace fenwix {

/// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2), for one channel (double) or for both
/// (Frame).
template <typename Value>
struct BasicBiquad {
    Value b0, b1, b2, a1, a2;

    bool operator==(const BasicBiquad&) const = default;
};

using BiquadCoeffs = BasicBiquad<double>;
using BiquadSections = std::array<BiquadCoeffs, kMaxSections>;

inline constexpr int kBiquadCoefficients = 5;
inline constexpr BiquadCoeffs kUnityBiquad{1.0, 0.0, 0.0, 0.0, 0.0};
inline constexpr BiquadSections kUnitySections{kUnityBiquad, kUnityBiquad, kUnityBiquad,
                                               kUnityBiquad};

inline BiquadCoeffs operator+(const BiquadCoeffs& x, const BiquadCoeffs& y) {
    return {x.b0 + y.b0, x.b1 + y.b1, x.b2 + y.b2, x.a1 + y.a1, x.a2 + y.a2};
}

inline BiquadCoeffs operator-(const BiquadCoeffs& x, const BiquadCoeffs& y) {
    return {x.b0 - y.b0, x.b1 - y.b1, x.b2 - y.b2, x.a1 - y.a1, x.a2 - y.a2};
}

inline BiquadCoeffs operator*(const BiquadCoeffs& x, double factor) {
    return {x.b0 * factor, x.b1 * factor, x.b2 * factor, x.a1 * factor, x.a2 * factor};
}

/// The last two inputs and outputs of a section in direct form I.
template <typename Value>
struct BiquadState {
    Value x1{}, x2{}, y1{}, y2{};

    Value filter(const BasicBiquad<Value>& c, Value x) {
        // The previous output comes last, so that the next sample waits for as little as possible.
        const Value y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a2 * y2 - c.a1 * y1;
        *this = {x, x1, y, y1};
        return y;
    }
};

/// The squared magnitudes of a section's numerator and denominator.
struct SquaredResponse {
    double numerator, denominator;
};

/// The response at `w` radians per sample.
SquaredResponse squaredResponse(const BiquadCoeffs& biquad, double w);

/// The linear magnitude at `w` radians per sample.
double biquadMagnitude(const BiquadCoeffs& biquad, double w);

/// The largest linear magnitude between DC and Nyquist, found exactly rather than by sampling, so
/// that a resonance narrower than any grid is not missed. Infinite for a pole on the unit circle.
double biquadPeak(const BiquadCoeffs& biquad);

/// Whether the coefficients are finite and both poles lie strictly inside the unit circle.
bool isStable(const BiquadCoeffs& biquad);

}  // namespace fenwix
