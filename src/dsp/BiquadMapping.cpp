#include "dsp/BiquadMapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "dsp/LinearSystem.h"

namespace fenwix {
namespace {

constexpr double kPi = std::numbers::pi;

/// Keeps the differences of a 0 dB bell away from zero.
constexpr double kTinyGain = 1e-10;

/// Where a pole goes that the mapping has put on or outside the unit circle.
constexpr double kMaxPoleRadius = 0.99999;

double square(double x) {
    return x * x;
}

/// A polynomial 1 + c1 z^-1 + c2 z^-2.
struct Quadratic {
    double c1, c2;

    double atDC() const { return 1.0 + c1 + c2; }
};

enum class Roots { Zeros, Poles };

/// Maps the roots of s^2 + p s + q by z = exp(s / sampleRate).
Quadratic matchRoots(double p, double q, double sampleRate, Roots roots) {
    const auto radius = [=](double s) {
        const double z = std::exp(s / sampleRate);
        return roots == Roots::Poles && z >= 1.0 ? kMaxPoleRadius : z;
    };
    const double discriminant = p * p - 4.0 * q;
    const double spread = std::sqrt(std::abs(discriminant)) / 2.0;
    if (discriminant < 0.0) {
        const double r = radius(-p / 2.0);
        return {-2.0 * r * std::cos(spread / sampleRate), r * r};
    }
    const double z1 = radius(-p / 2.0 + spread);
    const double z2 = radius(-p / 2.0 - spread);
    return {-(z1 + z2), z1 * z2};
}

BiquadCoeffs matchedZSection(double sampleRate, const AnalogSection& s) {
    const Quadratic zeros = matchRoots(s.num1 / s.num2, s.num0 / s.num2, sampleRate, Roots::Zeros);
    const Quadratic poles = matchRoots(s.den1 / s.den2, s.den0 / s.den2, sampleRate, Roots::Poles);

    // The gain is matched at DC. A high-pass has none there, so its numerator comes wholly from
    // the bilinear side of the blend.
    const bool passesDC = s.num0 != 0.0 && s.den0 != 0.0 && zeros.atDC() != 0.0;
    const double gain = passesDC ? s.num0 / s.den0 * poles.atDC() / zeros.atDC() : 0.0;
    return {gain, gain * zeros.c1, gain * zeros.c2, poles.c1, poles.c2};
}

/// The magnitude of an analog boost of `peak` at Nyquist; `w0` is in radians per sample.
double bellGainAtNyquist(double peak, double w0, double q) {
    const double bandwidth = std::sqrt((peak - 1.0) / (square(peak) - peak)) * w0 / q;
    const double distance = square(square(kPi) - square(w0));
    return std::sqrt((square(bandwidth * peak * kPi) + distance) /
                     (square(bandwidth * kPi) + distance));
}

/// Levels below this, as a squared magnitude, weigh in the least squares as this one does, and so
/// does a last pass's denominator below it.
constexpr double kLeastWeighedSquare = 1e-6;
constexpr int kLeastSquaresPoints = 64;
constexpr int kLeastSquaresPasses = 4;

/// p0 + p1 c + p2 c^2 with c = cos w, as the squared magnitude of b0 + b1 z^-1 + b2 z^-2 is.
struct CosineQuadratic {
    double p0, p1, p2;

    double at(double c) const { return p0 + (p1 + p2 * c) * c; }
};

/// The polynomial b0 + b1 z^-1 + b2 z^-2 whose squared magnitude on the unit circle is `square`,
/// with b0 >= |b2|: its squared magnitude is (b0 - b2)^2 + b1^2 + 2 b1 (b0 + b2) c + 4 b0 b2 c^2,
/// so that with s = b0 + b2 and d = b0 - b2, s^2 solves a quadratic. None where no real polynomial
/// has that squared magnitude.
std::optional<std::array<double, 3>> factorised(const CosineQuadratic& square) {
    const double atOne = square.at(1.0), atMinusOne = square.at(-1.0);
    if (!(atOne >= 0.0 && atMinusOne >= 0.0)) return std::nullopt;
    const double root = std::sqrt(atOne * atMinusOne);
    for (const double sSquared :
         {(square.p0 + square.p2 + root) / 2.0, (square.p0 + square.p2 - root) / 2.0}) {
        const double dSquared = sSquared - square.p2;
        if (!(sSquared > 0.0 && dSquared >= 0.0)) continue;
        const double sum = std::sqrt(sSquared), difference = std::sqrt(dSquared);
        return std::array{(sum + difference) / 2.0, square.p1 / (2.0 * sum),
                          (sum - difference) / 2.0};
    }
    return std::nullopt;
}

/// Which terms of the numerator, in 1, u and u^2, a least-squares section may have.
using NumeratorTerms = std::array<bool, 3>;

/// The denominator 1 + d1 u + d2 u^2 of a squared magnitude, as {d1, d2}.
using Denominator = std::array<double, 2>;

/// A least-squares section, if it factors, and the denominator that it found either way.
struct LeastSquares {
    std::optional<BiquadCoeffs> section;
    Denominator denominator;
};

std::optional<LeastSquares> leastSquaresWith(double sampleRate, double lowestHz,
                                             const MagnitudeCurve& curve, NumeratorTerms terms,
                                             const Denominator& last) {
    // With u = 1 - cos w, the squared magnitude is N(u) / D(u), two quadratics, and D(0) = 1 at
    // DC. N(u) - M D(u) = 0 at each point, where the curve's squared magnitude is M, is linear in
    // the other coefficients; divided by M and by the denominator of a last pass, it counts each
    // point's miss in proportion. A term that the numerator may not have stays 0.
    constexpr std::size_t kUnknowns = 5;
    const double nyquist = sampleRate / 2.0;
    std::array<std::array<double, kUnknowns>, kUnknowns> normal{};
    std::array<double, kUnknowns> rhs{};
    for (int k = 0; k < kLeastSquaresPoints; ++k) {
        const double hz = lowestHz * std::pow(nyquist / lowestHz, k / (kLeastSquaresPoints - 1.0));
        const double square = std::pow(static_cast<double>(curve.at(2.0 * kPi * hz)), 2);
        const double u = 1.0 - std::cos(2.0 * kPi * hz / sampleRate);
        const double lastDenominator = 1.0 + (last[0] + last[1] * u) * u;
        const double weight = 1.0 / (std::max(square, kLeastWeighedSquare) *
                                     std::max(std::abs(lastDenominator), kLeastWeighedSquare));
        const std::array<double, kUnknowns> row{
            terms[0] ? weight : 0.0, terms[1] ? u * weight : 0.0, terms[2] ? u * u * weight : 0.0,
            -u * square * weight, -u * u * square * weight};
        for (std::size_t i = 0; i < kUnknowns; ++i) {
            for (std::size_t j = 0; j < kUnknowns; ++j) normal[i][j] += row[i] * row[j];
            rhs[i] += row[i] * square * weight;
        }
    }
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (!terms[i]) normal[i][i] = 1.0;
    }
    const std::optional<std::array<double, kUnknowns>> solution = solvedSystem(normal, rhs);
    if (!solution) return std::nullopt;
    const std::array<double, kUnknowns>& x = *solution;

    // Back from u to c = cos w: n0 + n1 (1 - c) + n2 (1 - c)^2.
    const auto inCosines = [](double c0, double c1, double c2) {
        return CosineQuadratic{c0 + c1 + c2, -c1 - 2.0 * c2, c2};
    };
    LeastSquares found{std::nullopt, {x[3], x[4]}};
    const auto numerator = factorised(inCosines(x[0], x[1], x[2]));
    const auto denominator = factorised(inCosines(1.0, x[3], x[4]));
    if (!numerator || !denominator || !(std::abs((*denominator)[0]) > 0.0)) return found;

    const auto [a0, a1, a2] = *denominator;
    const auto [b0, b1, b2] = *numerator;
    const BiquadCoeffs section{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    if (isStable(section) && std::isfinite(section.b0 + section.b1 + section.b2)) {
        found.section = section;
    }
    return found;
}

}  // namespace

std::optional<BiquadCoeffs> leastSquaresSection(double sampleRate, double lowestHz,
                                                const AnalogSection& analog) {
    // The full section may put a zero and a pole side by side where it cannot factor them. Then
    // one without zeros, as a low-pass has, or with both at DC, as a high-pass has, may still fit.
    const MagnitudeCurve curve(2, &analog);
    for (const NumeratorTerms terms :
         {NumeratorTerms{true, true, true}, NumeratorTerms{true, false, false},
          NumeratorTerms{false, false, true}}) {
        // Where a pass does not factor, the next one weighs its points by the denominator that
        // the last one found, which brings its misses closer to those of the magnitude itself.
        Denominator last{0.0, 0.0};
        for (int pass = 0; pass < kLeastSquaresPasses; ++pass) {
            const std::optional<LeastSquares> found =
                leastSquaresWith(sampleRate, lowestHz, curve, terms, last);
            if (!found) break;
            if (found->section) return found->section;
            last = found->denominator;
        }
    }
    return std::nullopt;
}

void designPeakingBiquad(double gainDb, double freqHz, double q, double sampleRate,
                         BiquadCoeffs* out) {
    designLinearPeakingBiquad(decibelsToGain(gainDb), freqHz, q, sampleRate, out);
}

void designLinearPeakingBiquad(double gain, double freqHz, double q, double sampleRate,
                               BiquadCoeffs* out) {
    const double w0 = 2.0 * kPi * freqHz / sampleRate;
    const double peak = std::max(gain, 1.0 / gain) + kTinyGain;
    const double peakSquared = square(peak);
    const double nyquist = bellGainAtNyquist(peak, w0, q);

    // The centre and the lower band edge, as squared tangents of their half angles. The edge is
    // where the squared gain equals `peak`: half-way up in decibels.
    const double headroom = peakSquared - square(nyquist);
    const double warp = std::abs(headroom) > kTinyGain ? headroom / (peakSquared - 1.0) : 1.0;
    const double centre = std::sqrt(warp) * square(std::tan(w0 / 2.0));
    const double edgeRatio = std::sqrt(1.0 / (4.0 * q * q) + 1.0) - 1.0 / (2.0 * q);
    const double edge = square(std::tan(w0 * edgeRatio / 2.0));

    const double cross =
        2.0 * centre * ((peakSquared - nyquist) - std::sqrt(headroom * (peakSquared - 1.0)));
    const double poleDamping =
        std::sqrt((cross * edge + peak * square(edge - centre) - square(nyquist * edge - centre)) /
                  (edge * (peakSquared - peak)));
    const double zeroDamping = std::sqrt(square(poleDamping) * peakSquared - cross);

    const auto polynomial = [centre](double top, double damping) {
        return std::array{top + centre + damping, -2.0 * (top - centre), top + centre - damping};
    };
    std::array b = polynomial(nyquist, zeroDamping);
    std::array a = polynomial(1.0, poleDamping);
    if (gain < 1.0) std::swap(a, b);
    *out = {b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0]};
}

BiquadCoeffs bilinearSection(double sampleRate, double freqHz, const AnalogSection& analog) {
    const double k = std::tan(kPi * freqHz / sampleRate) / freqHz;
    const auto polynomial = [k](double c2, double c1, double c0) {
        const double high = 4.0 * kPi * kPi * c2, middle = 2.0 * kPi * k * c1, low = k * k * c0;
        return std::array{high + middle + low, 2.0 * (low - high), low + high - middle};
    };
    const std::array b = polynomial(analog.num2, analog.num1, analog.num0);
    const std::array a = polynomial(analog.den2, analog.den1, analog.den0);
    return {b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0]};
}

void matchedSection(double sampleRate, double freqHz, BiquadCoeffs* out, const AnalogSection* in) {
    const BiquadCoeffs bilinear = bilinearSection(sampleRate, freqHz, *in);
    if (in->num2 == 0.0) {
        *out = bilinear;
        return;
    }
    const BiquadCoeffs matched = matchedZSection(sampleRate, *in);
    const double from = biquadMagnitude(matched, kPi);
    const double wanted = analogMagnitude(2, in, static_cast<float>(kPi * sampleRate)) - from;
    const double available = biquadMagnitude(bilinear, kPi) - from;
    const double blend = wanted == available ? 1.0 : std::clamp(wanted / available, 0.0, 1.0);
    *out = matched + (bilinear - matched) * blend;
}

BiquadCoeffs firstOrderSection(int type, double sampleRate, double freqHz) {
    const double c = std::cos(2.0 * kPi * freqHz / sampleRate);
    const double k = std::sqrt(c * (c - 4.0) + 3.0) + (c - 1.0);
    if (type == kFilterLowPass) return {k, 0.0, 0.0, k - 1.0, 0.0};
    return {1.0 - k, k - 1.0, 0.0, k - 1.0, 0.0};
}

}  // namespace fenwix
