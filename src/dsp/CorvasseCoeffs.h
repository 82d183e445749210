#pragma once

#include <span>

#include "dsp/BiquadFitter.h"
#include "dsp/RBJCoeffs.h"

namespace fenwix {

/// The design half in use: biquads fitted to the analog prototype, which keep its shape up to
/// Nyquist where a bilinear design is cramped.
class CorvasseCoeffs : public RBJCoeffs {
public:
    /// Designs only when forced, and only when the parameters have changed.
    void recalc(bool force) override;

    bool parametersChanged() const override { return parameters != snapshot; }
    void snapshotParameters() override { snapshot = parameters; }
    void invalidateSnapshot() override { snapshot.frequency = -1.0f; }

private:
    struct FitRule;

    /// Where a closed form can still be designed: the band's own frequency, or just below Nyquist.
    static float startFrequency(const Parameters& band);

    /// The fitted section of a shelf or bell, or its start where that is closer; a deep cut is
    /// fitted as its boost.
    BiquadCoeffs fitSingleSection(const Parameters& band, const BiquadCoeffs& start,
                                  const AnalogSection& analog);

    /// A bilinear start without the resonance, which cannot fold any into the band.
    static BiquadCoeffs tameStart(Parameters band, float startHz);

    bool designsFlat() const;
    BiquadSections designSingleSection(const Parameters& band);
    BiquadSections designCut(Parameters band);

    /// The fitted section, or its start where that is closer to the curve where the band is.
    BiquadCoeffs fit(const BiquadCoeffs& start, const AnalogSection& analog, const FitRule& rule);

    /// The squared error in dB, close around the band.
    double judgedError(const BiquadCoeffs& section, const AnalogSection& analog) const;

    /// The band's Nyquist frequency, in radians per second.
    float nyquist() const;

    Parameters snapshot;
    BiquadFitter fitter;
};

}  // namespace fenwix
