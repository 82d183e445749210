#include "dsp/CorvasseCoeffs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "dsp/BiquadMapping.h"

namespace fenwix {
namespace {

/// The highest frequency that a biquad is designed for, as a share of the sample rate.
constexpr double kHighestFrequency = 0.499;

/// A shelf or bell with less gain than this, in dB, is not worth running.
constexpr double kSmallestGain = 0.01;

/// How far a section may rise above its prototype's peak, or above unity, in dB.
constexpr double kAllowedOvershoot = 6.0;

/// Between these frequencies the Q of a high-pass or low-pass fades to kNeutralQ.
constexpr float kQPullStartHz = 17000.0f;
constexpr float kQPullEndHz = 22050.0f;
constexpr double kNeutralQ = 0.707;

float angularFrequency(float hz) {
    return static_cast<float>(hz * 2.0 * std::numbers::pi);
}

// A biquad cannot hold a sharp resonance right below Nyquist.
float pulledQ(float q, float hz) {
    if (hz <= kQPullStartHz) return q;
    const float x = std::max(kQPullEndHz - hz, 0.0f) / (kQPullEndHz - kQPullStartHz);
    return static_cast<float>(x * x * x * (q - kNeutralQ) + kNeutralQ);
}

// The fit sees only its grid, and can leave a pole almost on the unit circle between two of its
// points or below the first. Such a pole shows at DC, at Nyquist or at its own angle.
bool isSound(const BiquadCoeffs& biquad, const AnalogSection& analog) {
    if (!isStable(biquad)) return false;
    const bool resonant = biquad.a1 * biquad.a1 < 4.0 * biquad.a2;
    const double poleCosine = resonant ? -biquad.a1 / (2.0 * std::sqrt(biquad.a2)) : 1.0;
    const double limit = std::max(analogPeak(analog), 1.0) * decibelsToGain(kAllowedOvershoot);
    const std::array suspects{0.0, std::numbers::pi, std::acos(std::clamp(poleCosine, -1.0, 1.0))};
    return std::ranges::all_of(suspects,
                               [&](double w) { return biquadMagnitude(biquad, w) <= limit; });
}

}  // namespace

struct CorvasseCoeffs::FitRule {
    double goodEnough;  ///< A start with no more error than this is not fitted.
    int maxSteps;
    double acceptable;  ///< A fit that ends with this error or more is dropped.
};

void CorvasseCoeffs::recalc(bool force) {
    if (!force || !parametersChanged()) return;
    snapshotParameters();

    setFlat(designsFlat());
    if (isFlat()) {
        setUnity(false);
        return;
    }
    Parameters band = parameters;
    band.frequency =
        std::min(band.frequency, static_cast<float>(kHighestFrequency * band.sampleRate));
    const bool isCut = band.type == kFilterHighPass || band.type == kFilterLowPass;
    setSections(isCut ? designCut(band) : designSingleSection(band));
}

bool CorvasseCoeffs::designsFlat() const {
    const int type = parameters.type;
    const bool needsGain =
        type == kFilterLowShelf || type == kFilterPeak || type == kFilterHighShelf;
    return type == kFilterFlat || parameters.bypassed ||
           (needsGain && std::abs(parameters.gain) < kSmallestGain);
}

BiquadSections CorvasseCoeffs::designSingleSection(const Parameters& band) {
    constexpr FitRule kRule{1e-18, 50, 1.0};
    const AnalogSection analog = band.prototype(angularFrequency(band.frequency)).front();
    BiquadCoeffs start;
    if (band.type == kFilterPeak) {
        designPeakingBiquad(band.gain, band.frequency, bellQ(band.gain, band.q, band.qReference),
                            band.sampleRate, &start);
    } else {
        matchedSection(band.sampleRate, band.frequency, &start, &analog);
    }

    // Near Nyquist the matched zeros of a resonant shelf can alias. The bilinear transform is
    // cramped there, but never rises above the prototype.
    BiquadCoeffs section = fit(start, analog, kRule);
    if (!isSound(section, analog)) {
        section = bilinearSection(band.sampleRate, band.frequency, analog);
    }
    return {section, kUnityBiquad, kUnityBiquad, kUnityBiquad};
}

BiquadSections CorvasseCoeffs::designCut(Parameters band) {
    constexpr FitRule kSecondOrderRule{0.0, 100, std::numeric_limits<double>::infinity()};
    constexpr FitRule kFirstOrderRule{0.0, 10, 1.0};
    band.q = pulledQ(band.q, band.frequency);
    const AnalogSections analog = band.prototype(angularFrequency(band.frequency));
    const int stages = sectionCount(band.order);

    BiquadSections sections = kUnitySections;
    if (band.order > 1) {
        BiquadCoeffs start;
        matchedSection(band.sampleRate, band.frequency, &start, &analog.front());
        std::fill_n(sections.begin(), stages, fit(start, analog.front(), kSecondOrderRule));
    }
    if (band.order % 2 == 1) {
        const BiquadCoeffs start = firstOrderSection(band.type, band.sampleRate, band.frequency);
        sections[stages - 1] = fit(start, analog[stages - 1], kFirstOrderRule);
    }
    return sections;
}

BiquadCoeffs CorvasseCoeffs::fit(const BiquadCoeffs& start, const AnalogSection& analog,
                                 const FitRule& rule) {
    // The grid rises with the sample rate. A fit would be blind to a band below it, and so far from
    // Nyquist the closed forms need no help.
    const double lowestSeen = parameters.sampleRate * BiquadFitter::gridFrequency(0);
    if (angularFrequency(parameters.frequency) < lowestSeen) return start;

    std::array<float, BiquadFitter::kGridPoints> target;
    for (int k = 0; k < BiquadFitter::kGridPoints; ++k) {
        const double w = parameters.sampleRate * BiquadFitter::gridFrequency(k);
        target[k] = analogMagnitude(2, &analog, static_cast<float>(w));
    }
    fitter.setTarget(target.data());
    fitter.start(start.b1 / start.b0, start.b2 / start.b0, start.a1, start.a2);
    if (fitter.error() <= rule.goodEnough) return start;

    for (int steps = 0; steps < rule.maxSteps; ++steps) {
        if (fitter.step() == 0) break;
    }
    const bool closeEnough = fitter.error() < rule.acceptable;
    BiquadCoeffs fitted;
    fitter.getBiquad(&fitted);
    return closeEnough && isSound(fitted, analog) ? fitted : start;
}

}  // namespace fenwix
