#pragma once

#include "dsp/Biquad.h"
#include "dsp/EQ.h"

namespace fenwix {

/// A design half that gives a band one bilinear biquad, on every call of recalc.
class RBJCoeffs : public virtual EQ {
public:
    void recalc(bool force) override;

protected:
    /// Hands `sections` to setCoefficients.
    void setSections(const BiquadSections& sections);
};

}  // namespace fenwix
