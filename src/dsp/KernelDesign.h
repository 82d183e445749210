#pragma once

#include <span>
#include <vector>

#include "dsp/AnalogPrototype.h"
#include "dsp/CorvasseEQ.h"
#include "dsp/PartitionedConvolver.h"

namespace fenwix {

// Kernels for the convolution engines. `filters` holds every band's two channels side by side, `n`
// is the engine's size and `rate` is in hertz. All of this allocates: control thread.

/// Each band's magnitude at the points of one channel's kernel, kept so that the next design works
/// out again only the bands whose prototypes have changed. Control thread.
class BandMagnitudes {
public:
    /// Sets points 0 to n / 2 of `magnitudes` to 1 / n times the magnitudes of the channel's bands
    /// that are not bypassed, multiplied in the order of the bands.
    void multiply(std::span<const CorvasseEQ> filters, int channel, int n, float rate,
                  std::span<double> magnitudes);

private:
    struct Band {
        AnalogSections prototype{};
        int order = 0;

        /// The magnitudes are single precision as designed, so floats keep them exactly.
        std::vector<float> curve;
    };

    std::vector<Band> bands;
    int size = 0;
    float sampleRate = 0.0f;
};

/// Loads `engine` with the product of one channel's analog prototypes, with the phase that the
/// BankMode `mode` asks for. `magnitudes` serves this channel alone.
void designBankKernel(PartitionedConvolver& engine, int n, std::span<const CorvasseEQ> filters,
                      float rate, int mode, int channel, BandMagnitudes& magnitudes);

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
