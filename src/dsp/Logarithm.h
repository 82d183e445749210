#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace fenwix {

// log10 of a vector of values at once, for the many points on which a design is estimated. It is
// within a few ulps of the library's, from plain arithmetic that rounds the same in every lane, and
// costs far less than a call to the library for each value, above all on a 32-bit processor, whose
// library goes through the x87 unit.

/// The lanes of a vector of doubles as integers, for work on their bits.
template <typename Points>
struct LaneBitsOf {
    typedef std::int64_t type __attribute__((vector_size(sizeof(Points))));
};
template <typename Points>
using LaneBits = typename LaneBitsOf<Points>::type;

/// log10 of every lane: -infinity for 0, infinity for infinity, and NaN for NaN or below 0.
template <typename Points>
Points log10Of(Points x) {
    using Bits = LaneBits<Points>;
    constexpr double kSmallestNormal = std::numeric_limits<double>::min();
    constexpr double kSubnormalScale = 0x1p54;
    constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
    // log10(2) in two parts, the first short enough that it times any exponent is exact.
    constexpr double kLog2High = 0x1.34413509f6000p-2;
    constexpr double kLog2Low = 0x1.9fef311f12b36p-42;
    constexpr double kInverseLn10 = 0x1.bcb7b1526e50ep-2;
    // 2^52 + 1023: an exponent field put below its bits reads back as the exponent.
    constexpr std::int64_t kExponentMagic = 0x4330000000000000;
    constexpr double kExponentBias = 0x1p52 + 1023.0;

    // A subnormal is brought into the normal range first.
    const auto subnormal = x < kSmallestNormal;
    const Points scaled = subnormal ? x * kSubnormalScale : x;
    const Bits bits = std::bit_cast<Bits>(scaled);
    Points exponent =
        std::bit_cast<Points>(((bits >> 52) & 0x7ff) | kExponentMagic) - kExponentBias;
    exponent = subnormal ? exponent - 54.0 : exponent;

    // x = 2^exponent m with m in [sqrt(1/2), sqrt(2)), where log m = 2 atanh((m - 1) / (m + 1)).
    Points m =
        std::bit_cast<Points>((bits & 0x000fffffffffffff) | std::bit_cast<std::int64_t>(1.0));
    const auto high = m > kSqrt2;
    m = high ? m * 0.5 : m;
    exponent = high ? exponent + 1.0 : exponent;
    const Points f = (m - 1.0) / (m + 1.0);
    const Points s = f * f;
    // 2 (s/3 + s^2/5 + ...), to as many terms as a double holds for |f| up to 0.172, in pairs of
    // terms that do not wait for one another.
    constexpr auto term = [](int k) { return 2.0 / (2 * k + 3); };
    const Points s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    const auto pair = [&](int k) { return term(k) + term(k + 1) * s; };
    const Points series =
        (pair(0) + pair(2) * s2) + s4 * (pair(4) + pair(6) * s2) + s8 * (pair(8) + term(10) * s2);
    const Points logM = 2.0 * f + f * (s * series);
    const Points result = exponent * kLog2High + (exponent * kLog2Low + logM * kInverseLn10);

    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const Points special = x == 0.0 ? Points{} - kInfinity : (x < 0.0 ? Points{} + kNaN : x);
    return x > 0.0 && x < kInfinity ? result : special;
}

}  // namespace fenwix
