#pragma once

#include "dsp/BiquadChain.h"
#include "dsp/EQ.h"
#include "dsp/Handover.h"

namespace fenwix {

/// The processing half of a band filter: up to four biquads in direct form I. Whatever the control
/// thread asks for, the audio thread carries out at its next block.
class DF1Cascade : public virtual EQ {
public:
    void resetState() override;
    void setUnity(bool immediate) override;
    void processDouble(double* samples, int frames) override;
    void processFloat(float* samples, int frames) override;
    void getCoefficients(double* out) const override;

    /// Glides from the running coefficients to `sections` over kGlideSamples.
    void setCoefficients(const double* sections) override;

    float magnitudeAt(float hz) const override;

    /// The sections that the current order takes.
    int stageCount() const { return sectionCount(parameters.order); }

    /// The last design. Control thread.
    ChainDesign getDesign() const;

    /// Writes the last design over `whole`, all but the glide that a bank plans to it and which
    /// this filter never plans. Control thread.
    void writeDesign(ChainDesign& whole) const;

    /// The running filter, for a bank that hands over and runs all its bands together.
    /// Audio thread.
    BiquadChain& getChain() { return chain; }

private:
    /// Whether the band is flat or bypassed, as the design handed over tells it.
    void markState(ChainDesign& whole) const;
    void publish();
    void adoptDesign();

    ChainDesign design;
    Handover<ChainDesign> handover;
    BiquadChain chain;
};

}  // namespace fenwix
