/*
 * Carries a band's design from the control thread to the audio thread. Control calls change
 * `design` and publish a copy of it, marked with the band's flat and bypassed state. Both process
 * calls first fetch the newest copy into `chain`, then filter in place, so the audio path never
 * reads `design` itself.
 */
#include "dsp/DF1Cascade.h"

#include <cstring>
#include <numbers>

namespace fenwix {

// The copies below treat sections as plain runs of doubles, which holds only if the struct has no
// padding.
static_assert(sizeof(BiquadCoeffs) == kBiquadCoefficients * sizeof(double));

void DF1Cascade::resetState() {
    // A count survives being overtaken: two resets before the next fetch still leave it two
    // higher.
    ++design.resets;
    publish();
}

void DF1Cascade::setUnity(bool immediate) {
    if (immediate) ++design.jumps;
    design.sections = kUnitySections;
    publish();
}

void DF1Cascade::setCoefficients(const double* sections) {
    // Clears what a higher order left behind: going from four sections to two, the last two become
    // unity.
    design.sections = kUnitySections;
    std::memcpy(design.sections.data(), sections, stageCount() * sizeof(BiquadCoeffs));
    publish();
}

void DF1Cascade::getCoefficients(double* out) const {
    std::memcpy(out, design.sections.data(), stageCount() * sizeof(BiquadCoeffs));
}

float DF1Cascade::magnitudeAt(float hz) const {
    const double w = 2.0 * std::numbers::pi * hz / parameters.sampleRate;
    double numerator = 1.0;
    double denominator = 1.0;
    for (int stage = 0; stage < stageCount(); ++stage) {
        // Squares multiply across stages just as magnitudes do, so one conversion after the loop
        // is enough.
        const SquaredResponse response = squaredResponse(design.sections[stage], w);
        numerator *= response.numerator;
        denominator *= response.denominator;
    }
    return magnitudeFromSquares(numerator, denominator);
}

ChainDesign DF1Cascade::getDesign() const {
    ChainDesign whole = design;
    markState(whole);
    return whole;
}

void DF1Cascade::writeDesign(ChainDesign& whole) const {
    whole.sections = design.sections;
    whole.resets = design.resets;
    whole.jumps = design.jumps;
    markState(whole);
}

void DF1Cascade::markState(ChainDesign& whole) const {
    whole.flat = isFlat() != 0;
    whole.bypassed = isBypassed() != 0;
}

void DF1Cascade::publish() {
    // Written straight into the slot that is handed over: a design is large with its glide, and
    // every new one passes here. The glide in every slot stays unplanned, as it was made.
    writeDesign(handover.draft());
    handover.publish();
}

void DF1Cascade::adoptDesign() {
    if (handover.fetch()) chain.adopt(handover.current());
}

void DF1Cascade::processDouble(double* samples, int frames) {
    adoptDesign();
    chain.process(std::span(samples, frames));
}

void DF1Cascade::processFloat(float* samples, int frames) {
    adoptDesign();
    chain.process(std::span(samples, frames));
}

}  // namespace fenwix
