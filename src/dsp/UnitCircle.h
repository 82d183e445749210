#pragma once

#include <array>

namespace fenwix {

// Cosines and sines of a vector of angles at once, for the many points on which a design is
// estimated. They are within an ulp or two of the library's, from plain arithmetic that rounds the
// same in every lane, and cost far less than a call to the library for each angle, above all on a
// 32-bit processor, whose library goes through the x87 unit.

/// cos w and sin w in every lane, for w from 0 to pi.
template <typename Points>
std::array<Points, 2> cosineAndSine(Points w) {
    constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
    // pi/2 in two parts. The first times a quadrant of 0, 1 or 2 is exact, and so is its
    // difference from a w that lies in that quadrant.
    constexpr double kHalfPiHigh = 0x1.921fb54442d18p+0;
    constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;
    // Adding and taking away 1.5 * 2^52 rounds to the nearest whole number.
    constexpr double kRounder = 0x1.8p52;

    const Points quadrant = (w * kTwoOverPi + kRounder) - kRounder;
    const Points r = (w - quadrant * kHalfPiHigh) - quadrant * kHalfPiLow;
    const Points s = r * r;

    // Taylor series on [-pi/4, pi/4], to as many terms as a double holds there. The factorials
    // up to 18! are exact in a double.
    constexpr auto term = [](int n) {
        double factorial = 1.0;
        for (int k = 2; k <= n; ++k) factorial *= k;
        return (n / 2 % 2 == 0 ? 1.0 : -1.0) / factorial;
    };
    constexpr std::array kSineTerms{term(15), term(13), term(11), term(9),
                                    term(7),  term(5),  term(3)};
    constexpr std::array kCosineTerms{term(16), term(14), term(12), term(10),
                                      term(8),  term(6),  term(4)};
    Points sine = Points{} + term(17);
    for (const double t : kSineTerms) sine = sine * s + t;
    sine = r + r * (s * sine);
    Points cosine = Points{} + term(18);
    for (const double t : kCosineTerms) cosine = cosine * s + t;
    cosine = (1.0 - 0.5 * s) + s * s * cosine;

    // Turned back by the quadrant that was taken off.
    const auto first = quadrant == 1.0;
    const auto second = quadrant == 2.0;
    return {first ? -sine : (second ? -cosine : cosine), first ? cosine : (second ? -sine : sine)};
}

}  // namespace fenwix
