#pragma once

#include <array>
#include <memory>
#include <span>

#include "dsp/BankMode.h"
#include "dsp/ConvolverPair.h"
#include "dsp/EQBank.h"
#include "dsp/KernelDesign.h"

namespace fenwix {

/// The bank that the effect runs: the bands as biquads, as one convolution per channel, or both.
/// Control thread, unless a comment says otherwise.
class FFTEQBank2 : public EQBank {
public:
    static constexpr int kDefaultFftSize = 8192;
    static constexpr int kShortSize = 64;

    FFTEQBank2();

    /// Audio thread.
    void processDouble(double** buffers, int frames, int channelCount) override;
    void processFloat(float** buffers, int frames, int channelCount) override;

    void setSampleRate(float hz) override;

    /// When forced, redesigns what has changed and publishes it with the mode and the link.
    void update(bool force) override;

    /// Takes a BankMode and runs a forced update. A change of mode resets no history.
    void setMode(int newMode);
    int getMode() const { return mode; }

    /// Says that both channels have the same bands, so that one kernel serves them. It takes effect
    /// with the next forced update.
    void setLinked(bool isLinked);
    bool isLinked() const { return linked; }

    /// In samples.
    int getLatency() const;

    /// Gives the long kernels `size` taps, a power of two. Any size but the present one replaces
    /// the engines, so no audio may run meanwhile.
    void setFftSize(int size);

    /// The response of all bands of one channel together.
    float analogMagnitudeAt(float hz, int channel) const;
    float analogPhaseAt(float hz, int channel) const;
    float magnitudeAt(float hz, int channel) const;
    float matchRatioAt(float hz, int channel) const;

    /// Takes up the last update and answers the routing that process() follows until the next call.
    /// Audio thread, as are the calls below.
    const Routing& beginBlock();

    /// Filters in place.
    void process(std::span<Frame> frames, Channels channels);

    /// Whether some biquads are still on their way to their design.
    bool isGliding();

    /// Converts the samples that the bank remembers, for a caller that changes from left and right
    /// to mid and side (`scale` 1) or back (0.5) while both channels have the same response.
    void mixHistory(double scale);

private:
    void designCascades();
    void designKernels();
    void runEngines(std::span<Frame> frames, Channels channels);

    std::array<BandMagnitudes, kChannelCount> bandMagnitudes;
    std::unique_ptr<ConvolverPair> longEngines;
    ConvolverPair shortEngines{kShortSize};
    int fftSize = kDefaultFftSize;
    int mode = kBankModeIIR;
    bool linked = false;
    bool modeChanged = true;
    bool kernelsStale = true;
};

}  // namespace fenwix
