#include "dsp/AnalogPrototype.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>

#include "dsp/Dispatch.h"
#include "dsp/Frame.h"

namespace fenwix {
namespace {

constexpr double kButterworthQ = 0.707106781;
constexpr double kInverseButterworthQ = 1.41421356;

/// A shelf's Q has its full effect at 16 dB.
constexpr double kShelfQPerDecibel = 0.0625;

AnalogSection shelfSection(int type, double gainDb, double q, double shiftPercent) {
    const ShelfQs qs = shelfQs(gainDb, q, shiftPercent);
    const double boost = decibelsToGain(std::abs(gainDb));
    const double high = type == kFilterHighShelf ? boost : 1.0;
    const double low = type == kFilterLowShelf ? boost : 1.0;
    const double zeroDamping = std::sqrt(boost) / qs.zeros;
    const double poleDamping = 1.0 / qs.poles;

    // A cut is the exact reciprocal of the same boost, so that one undoes the other.
    if (gainDb < 0.0) return {1.0, poleDamping, 1.0, high, zeroDamping, low};
    return {high, zeroDamping, low, 1.0, poleDamping, 1.0};
}

AnalogSection bellSection(int type, double gainDb, double q, double qReferenceDb) {
    const double a = decibelsToGain(gainDb / 2.0);
    // As bellQ() works it out, from the same half gain.
    const double effectiveQ =
        static_cast<float>(effectiveBellQ(a, q, decibelsToGain(-qReferenceDb)));
    if (type == kFilterBandPass) return {0.0, a * a / effectiveQ, 0.0, 1.0, 1.0 / effectiveQ, 1.0};
    return {1.0, a / effectiveQ, 1.0, 1.0, 1.0 / (a * effectiveQ), 1.0};
}

/// Gives a high-pass or low-pass of odd order its first-order section, and shares the gain among
/// the others.
void finishCut(int type, std::span<AnalogSection> sections, double w0, double gainDb, int order) {
    if (order % 2 != 0) {
        sections.back() = type == kFilterHighPass ? AnalogSection{1.0, 0.0, 0.0, 1.0, w0, 0.0}
                                                  : AnalogSection{0.0, w0, 0.0, 1.0, w0, 0.0};
        sections = sections.first(sections.size() - 1);
    }
    for (AnalogSection& section : sections) {
        const double share = decibelsToGain(gainDb / static_cast<double>(sections.size()));
        section.num2 *= share;
        section.num1 *= share;
        section.num0 *= share;
    }
}

/// The same section without the factors of s that its numerator and denominator share, which would
/// make it 0/0 at DC.
AnalogSection reduced(const AnalogSection& s) {
    if (s.num0 != 0.0 || s.den0 != 0.0) return s;
    if (s.num1 != 0.0 || s.den1 != 0.0) return {0.0, s.num2, s.num1, 0.0, s.den2, s.den1};
    return {0.0, 0.0, s.num2, 0.0, 0.0, s.den2};
}

/// As many floats as `Lanes` holds doubles.
template <typename Lanes>
struct SinglesOf {
    typedef float type __attribute__((vector_size(sizeof(Lanes) / 2)));
};

/// The polynomial c2 s^2 + c1 s + c0 at s = jw.
std::complex<double> onAxis(double c2, double c1, double c0, double w) {
    return {c0 - c2 * (w * w), c1 * w};
}

}  // namespace

AnalogSection normalisedSection(int type, double gainDb, double q, double shiftPercent,
                                double qReferenceDb) {
    switch (type) {
        case kFilterFlat: return {0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
        case kFilterHighPass: return {1.0, 0.0, 0.0, 1.0, 1.0 / q, 1.0};
        case kFilterLowPass: return {0.0, 0.0, 1.0, 1.0, 1.0 / q, 1.0};
        case kFilterNotch: return {1.0, 0.0, 1.0, 1.0, 1.0 / q, 1.0};
        case kFilterAllPass: return {1.0, -1.0 / q, 1.0, 1.0, 1.0 / q, 1.0};
        case kFilterLowShelf:
        case kFilterHighShelf: return shelfSection(type, gainDb, q, shiftPercent);
        case kFilterPeak:
        case kFilterBandPass: return bellSection(type, gainDb, q, qReferenceDb);
        default: return {};
    }
}

AnalogSection sectionAt(const AnalogSection& normalised, double w0) {
    AnalogSection section = normalised;
    section.num1 *= w0;
    section.den1 *= w0;
    section.num0 *= w0 * w0;
    section.den0 *= w0 * w0;
    return section;
}

void designAnalogPrototype(int type, AnalogSection* out, int bypassed, float w0, float gainDb,
                           float q, float shiftPercent, float qReferenceDb, int order) {
    const std::span<AnalogSection> sections(out, sectionCount(order));
    if (sections.empty()) return;
    if (bypassed) type = kFilterFlat;

    const double w = w0;
    std::ranges::fill(sections,
                      sectionAt(normalisedSection(type, gainDb, q, shiftPercent, qReferenceDb), w));

    if (type == kFilterHighPass || type == kFilterLowPass) {
        finishCut(type, sections, w, gainDb, order);
    }
}

MagnitudeCurve::MagnitudeCurve(int order, const AnalogSection* prototype)
    : count(sectionCount(order)) {
    for (int i = 0; i < count; ++i) {
        const AnalogSection s = reduced(prototype[i]);
        sections[i] = {Frame{s.num2, s.den2}, Frame{s.num1, s.den1}, Frame{s.num0, s.den0}};
    }
}

float MagnitudeCurve::at(double w) const {
    Frame squares{1.0, 1.0};
    for (int i = 0; i < count; ++i) {
        const Frame real = sections[i].c0 - sections[i].c2 * (w * w);
        const Frame imag = sections[i].c1 * w;
        squares *= real * real + imag * imag;
    }
    return magnitudeFromSquares(squares[0], squares[1]);
}

// The loop takes and gives only what lies in memory, so that it runs right even where a compiler
// builds it apart from the caller that has AVX.
void MagnitudeCurve::at(std::span<const double> w, std::span<float> magnitudes) const {
    runFastest([&]<typename Lanes>(Instructions<Lanes>) { atIn<Lanes>(w, magnitudes); });
}

template <typename Lanes>
void MagnitudeCurve::atIn(std::span<const double> w, std::span<float> magnitudes) const {
    std::size_t k = 0;
    for (; k + kLanes<Lanes> <= w.size(); k += kLanes<Lanes>) {
        const std::array<float, kLanes<Lanes>> read = inLanes(loadLanes<Lanes>(&w[k]));
        std::copy(read.begin(), read.end(), &magnitudes[k]);
    }
    if (k == w.size()) return;

    // The last few frequencies are read with room to spare, which is left out.
    const std::size_t count = w.size() - k;
    std::array<double, kLanes<Lanes>> some{};
    std::copy_n(&w[k], count, some.begin());
    const std::array<float, kLanes<Lanes>> read = inLanes(loadLanes<Lanes>(some.data()));
    std::copy_n(read.begin(), count, &magnitudes[k]);
}

template <typename Lanes>
std::array<float, sizeof(Lanes) / sizeof(double)> MagnitudeCurve::inLanes(Lanes w) const {
    // Lane by lane what at() works out in the two halves of a frame.
    Lanes numerators = Lanes{} + 1.0, denominators = Lanes{} + 1.0;
    for (int i = 0; i < count; ++i) {
        const Polynomials& p = sections[i];
        const Lanes numeratorReal = p.c0[0] - p.c2[0] * (w * w);
        const Lanes numeratorImag = p.c1[0] * w;
        const Lanes denominatorReal = p.c0[1] - p.c2[1] * (w * w);
        const Lanes denominatorImag = p.c1[1] * w;
        numerators *= numeratorReal * numeratorReal + numeratorImag * numeratorImag;
        denominators *= denominatorReal * denominatorReal + denominatorImag * denominatorImag;
    }
    const Lanes roots = squareRoot(numerators / denominators);
    // Rounded all at once, as each lane alone would round.
    using Rounded = typename SinglesOf<Lanes>::type;
    std::array<float, kLanes<Lanes>> magnitudes;
    const Rounded rounded = __builtin_convertvector(roots, Rounded);
    std::memcpy(magnitudes.data(), &rounded, sizeof magnitudes);
    // A curve that is 0/0 somewhere is rare enough to be put right afterwards, lane by lane.
    if (std::bit_cast<std::array<std::int64_t, kLanes<Lanes>>>(denominators == 0.0) !=
        std::array<std::int64_t, kLanes<Lanes>>{}) {
        for (int lane = 0; lane < kLanes<Lanes>; ++lane) {
            if (denominators[lane] == 0.0) {
                magnitudes[lane] = magnitudeFromSquares(numerators[lane], 0.0);
            }
        }
    }
    return magnitudes;
}

float analogMagnitude(int order, const AnalogSection* sections, float w) {
    return MagnitudeCurve(order, sections).at(w);
}

void applyAnalogMagnitude(int order, const AnalogSection* sections,
                          std::span<const float> frequencies, std::span<double> curve) {
    const MagnitudeCurve magnitude(order, sections);
    for (std::size_t k = 0; k < curve.size(); ++k) curve[k] *= magnitude.at(frequencies[k]);
}

double analogPeak(const AnalogSection& section, double highest) {
    // With u = w^2 the squared magnitude is (n2 u^2 + n1 u + n0) / (d2 u^2 + d1 u + d0). It is
    // largest at one of the ends, or where its derivative, a quadratic over a square, is zero.
    const AnalogSection s = reduced(section);
    const double n2 = s.num2 * s.num2, n0 = s.num0 * s.num0;
    const double d2 = s.den2 * s.den2, d0 = s.den0 * s.den0;
    const double n1 = s.num1 * s.num1 - 2.0 * s.num2 * s.num0;
    const double d1 = s.den1 * s.den1 - 2.0 * s.den2 * s.den0;
    const double a = n2 * d1 - n1 * d2, b = n2 * d0 - n0 * d2, c = n1 * d0 - n0 * d1;
    const double root = -b - std::copysign(std::sqrt(std::max(b * b - a * c, 0.0)), b);

    double peak = analogMagnitude(2, &s, 0.0f);
    if (std::isfinite(highest)) {
        peak = std::max<double>(peak, analogMagnitude(2, &s, static_cast<float>(highest)));
    } else if (section.den2 != 0.0) {
        peak = std::max(peak, std::abs(section.num2 / section.den2));
    }
    for (const double u : {root / a, c / root}) {
        if (!std::isfinite(u) || u <= 0.0 || u > highest * highest) continue;
        peak = std::max<double>(peak, analogMagnitude(2, &s, static_cast<float>(std::sqrt(u))));
    }
    return peak;
}

float analogPhase(int order, const AnalogSection* sections, float w) {
    double phase = 0.0;
    for (int i = 0; i < sectionCount(order); ++i) {
        const AnalogSection s = reduced(sections[i]);
        phase += std::arg(onAxis(s.num2, s.num1, s.num0, w) *
                          std::conj(onAxis(s.den2, s.den1, s.den0, w)));
    }
    return static_cast<float>(phase);
}

float analogPhase(int bypassed, float w, int type, float w0, float gainDb, float q,
                  float shiftPercent, float qReferenceDb, int order) {
    AnalogSections sections{};
    designAnalogPrototype(type, sections.data(), bypassed, w0, gainDb, q, shiftPercent,
                          qReferenceDb, order);
    return analogPhase(order, sections.data(), w);
}

ShelfQs shelfQs(double gainDb, double q, double shiftPercent) {
    const double skew = q < kButterworthQ ? 0.0 : (q - kButterworthQ) * (shiftPercent / 100.0);
    const double strength = std::abs(gainDb) * kShelfQPerDecibel;
    const auto scaled = [strength](double fullQ) {
        return kButterworthQ * std::pow(fullQ * kInverseButterworthQ, strength);
    };
    return {scaled(q - skew), scaled(q + skew)};
}

double effectiveBellQ(double gainRatio, double q, double exponent) {
    const double ratio = gainRatio <= 1.0 ? gainRatio : 1.0 / gainRatio;
    if (ratio == 1.0) return q;
    // Measured at 0 dB, as nearly every bell is, the reference is the ratio itself.
    const double reference = exponent == 1.0 ? ratio : std::pow(ratio, 1.0 / exponent);
    return q * std::sqrt((1.0 - 1.0 / (reference * reference)) / (1.0 - 1.0 / (ratio * ratio)));
}

double bellQ(double gainDb, double q, double qReferenceDb) {
    return effectiveBellQ(decibelsToGain(gainDb / 2.0), q, decibelsToGain(-qReferenceDb));
}

double decibelsToGain(double decibels) {
    // Unity exactly, as the power itself would give it, and far sooner.
    if (decibels == 0.0) return 1.0;
    return std::pow(10.0, decibels / 20.0);
}

float magnitudeFromSquares(double numerator, double denominator) {
    if (denominator == 0.0) return numerator == 0.0 ? 1.0f : 0.0f;
    return static_cast<float>(std::sqrt(numerator / denominator));
}

}  // namespace fenwix
