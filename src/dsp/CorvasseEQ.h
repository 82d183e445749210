#pragma once

#include "dsp/CorvasseCoeffs.h"
#include "dsp/DF1Cascade.h"

namespace fenwix {

/// The band filter that the equaliser runs: the fitted design on the direct-form cascade.
class CorvasseEQ final : public CorvasseCoeffs, public DF1Cascade {};

}  // namespace fenwix
