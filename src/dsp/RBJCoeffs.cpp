#include "dsp/RBJCoeffs.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "dsp/BiquadMapping.h"

namespace fenwix {
namespace {

/// The section whose bilinear transform is the band's biquad, at the angular frequency 1. Unlike
/// the prototype's, a shelf cut here is not the boost turned over, and a band-pass has no gain.
AnalogSection plainSection(int type, double gainDb, double q, double shiftPercent) {
    const double gain = decibelsToGain(gainDb);
    const double root = std::sqrt(gain);
    const ShelfQs qs = shelfQs(gainDb, q, shiftPercent);
    switch (type) {
        case kFilterHighPass: return {1.0, 0.0, 0.0, 1.0, 1.0 / q, 1.0};
        case kFilterLowShelf: return {1.0, root / qs.zeros, gain, 1.0, 1.0 / qs.poles, 1.0};
        case kFilterPeak: return {1.0, root / q, 1.0, 1.0, 1.0 / (root * q), 1.0};
        case kFilterNotch: return {1.0, 0.0, 1.0, 1.0, 1.0 / q, 1.0};
        case kFilterHighShelf: return {gain, root / qs.zeros, 1.0, 1.0, 1.0 / qs.poles, 1.0};
        case kFilterLowPass: return {0.0, 0.0, 1.0, 1.0, 1.0 / q, 1.0};
        case kFilterBandPass: return {0.0, 1.0 / q, 0.0, 1.0, 1.0 / q, 1.0};
        default: return {1.0, -1.0 / q, 1.0, 1.0, 1.0 / q, 1.0};
    }
}

}  // namespace

void RBJCoeffs::recalc(bool /*force*/) {
    Parameters& band = parameters;
    if (band.type == kFilterPeak || band.type == kFilterBandPass) {
        const double bellGain = band.type == kFilterPeak ? band.gain : 2.0 * band.gain;
        band.q = static_cast<float>(bellQ(bellGain, band.q, band.qReference));
    }

    BiquadSections sections = kUnitySections;
    if (band.type >= kFilterHighPass && band.type <= kFilterAllPass) {
        // In these units of time the band's frequency is one radian per second.
        constexpr double kFrequency = 0.5 * std::numbers::inv_pi;
        sections[0] = bilinearSection(kFrequency * band.sampleRate / band.frequency, kFrequency,
                                      plainSection(band.type, band.gain, band.q, band.shift));
    }
    setSections(sections);
}

void RBJCoeffs::setSections(const BiquadSections& sections) {
    using Flat = std::array<double, kMaxSections * kBiquadCoefficients>;
    setCoefficients(std::bit_cast<Flat>(sections).data());
}

}  // namespace fenwix
