#pragma once

#include <optional>

#include "dsp/AnalogPrototype.h"
#include "dsp/Biquad.h"

namespace fenwix {

// Closed forms that turn an analog section into a biquad. They are where the fit starts. Rates and
// frequencies are in hertz, and analog sections are scaled in radians per second.

/// A bell that has the analog bell's gain at Nyquist. Cut and boost are reciprocal.
void designPeakingBiquad(double gainDb, double freqHz, double q, double sampleRate,
                         BiquadCoeffs* out);

/// The same for a linear gain, as decibelsToGain() gives it.
void designLinearPeakingBiquad(double gain, double freqHz, double q, double sampleRate,
                               BiquadCoeffs* out);

/// The bilinear transform, prewarped to be exact at `freqHz`.
BiquadCoeffs bilinearSection(double sampleRate, double freqHz, const AnalogSection& analog);

/// The matched-z transform, blended towards the bilinear one by as much as gets the magnitude at
/// Nyquist right. A section without an s^2 in its numerator gets the bilinear transform alone.
void matchedSection(double sampleRate, double freqHz, BiquadCoeffs* out, const AnalogSection* in);

/// The section whose squared magnitude best follows the analog section's, in proportion, from
/// `lowestHz` to Nyquist. Above Nyquist no closed form sees what is left of a band below it, and
/// this does. None where no stable section comes of it.
std::optional<BiquadCoeffs> leastSquaresSection(double sampleRate, double lowestHz,
                                                const AnalogSection& analog);

/// A one-pole kFilterHighPass or kFilterLowPass.
BiquadCoeffs firstOrderSection(int type, double sampleRate, double freqHz);

}  // namespace fenwix
