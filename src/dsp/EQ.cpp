/*
 * Answers queries about a band's analog prototype and compares it with the biquads that a derived
 * class designs. The prototype is worked out afresh from the stored parameters at each call.
 */
#include "dsp/EQ.h"

#include <algorithm>

namespace fenwix {

AnalogSections EQ::Parameters::prototype(float w0) const {
    AnalogSections sections{};
    designAnalogPrototype(type, sections.data(), bypassed, w0, gain, q, shift, qReference, order);
    return sections;
}

void EQ::setSampleRate(float hz) {
    parameters.sampleRate = hz;
    resetState();
}

void EQ::designAnalog(AnalogSection* out) const {
    const AnalogSections sections = parameters.prototype(parameters.frequency);
    std::copy_n(sections.begin(), sectionCount(parameters.order), out);
}

float EQ::analogMagnitudeAt(float hz, bool ignoreBypass) const {
    // The bypass is lifted on a copy, since the setter would start a new design.
    Parameters band = parameters;
    if (ignoreBypass) band.bypassed = 0;
    return analogMagnitude(band.order, band.prototype(band.frequency).data(), hz);
}

float EQ::analogPhaseAt(float hz) const {
    const Parameters& band = parameters;
    return analogPhase(band.bypassed, hz, band.type, band.frequency, band.gain, band.q, band.shift,
                       band.qReference, band.order);
}

float EQ::matchRatioAt(float hz) const {
    // A prototype at 2.0 over biquads at 1.6 gives 1.25; 1 is a perfect match.
    return analogMagnitudeAt(hz, false) / magnitudeAt(hz);
}

}  // namespace fenwix
