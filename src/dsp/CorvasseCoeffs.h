#pragma once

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

    bool designsFlat() const;
    BiquadSections designSingleSection(const Parameters& band);
    BiquadSections designCut(Parameters band);
    BiquadCoeffs fit(const BiquadCoeffs& start, const AnalogSection& analog, const FitRule& rule);

    Parameters snapshot;
    BiquadFitter fitter;
};

}  // namespace fenwix
