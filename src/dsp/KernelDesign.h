#pragma once

#include <span>

#include "dsp/CorvasseEQ.h"
#include "dsp/PartitionedConvolver.h"

namespace fenwix {

// Kernels for the convolution engines. `filters` holds every band's two channels side by side, `n`
// is the engine's size and `rate` is in hertz. All of this allocates: control thread.

/// Loads `engine` with the product of one channel's analog prototypes, with the phase that the
/// BankMode `mode` asks for.
void designBankKernel(PartitionedConvolver& engine, int n, std::span<const CorvasseEQ> filters,
                      float rate, int mode, int channel);

/// Loads `engine` with the minimum-phase kernel that, after one channel's biquads, makes up the
/// difference between them and their prototypes.
void designCorrectionKernel(std::span<const CorvasseEQ> filters, PartitionedConvolver& engine,
                            int n, float rate, int channel);

/// Turns points 0 to n / 2 of an `n`-point complex spectrum into `n` windowed taps at the start of
/// the same array, with time zero at tap n / 2.
void spectrumToKernel(double* spectrum, int n, const PartitionedConvolver& engine);

/// Replaces `n` taps by the minimum-phase response of the same magnitude.
void makeMinimumPhase(double* taps, int n);

}  // namespace fenwix
