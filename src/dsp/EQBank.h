#pragma once

#include <array>
#include <span>
#include <vector>

#include "dsp/CorvasseEQ.h"
#include "dsp/Frame.h"
#include "dsp/Handover.h"
#include "dsp/SectionQueue.h"

namespace fenwix {

/// The band filters of both channels, run in series.
///
/// The setters only store. A forced update hands the designs of all filters to the audio thread as
/// one value, so that no channel or band starts its glide a block before another.
/// Control thread, unless a comment says otherwise.
class EQBank {
public:
    static constexpr int kBandCount = 32;

    /// As a setter's channel: both of them.
    static constexpr int kBothChannels = -1;

    /// Which way the signal goes through a bank that has more than its biquads.
    struct Routing {
        int mode = 0;
        bool linked = false;
        int latency = 0;  ///< Samples.
    };

    EQBank();
    virtual ~EQBank() = default;

    /// Null outside the bank.
    EQ* getFilter(int band, int channel);

    /// Filters up to two buffers in place; a null buffer is skipped. Audio thread.
    virtual void processDouble(double** buffers, int frames, int channelCount);
    virtual void processFloat(float** buffers, int frames, int channelCount);

    /// Stores the rate and has the past samples forgotten. The next forced update designs for it.
    virtual void setSampleRate(float hz);
    float getSampleRate() const { return sampleRate; }

    /// `band` is 0 to 31 and `channel` 0, 1 or kBothChannels.
    void setBandBypassed(int value, int band, int channel);
    void setBandType(int type, int band, int channel);
    void setBandFrequency(float hz, int band, int channel);
    void setBandOrder(int order, int band, int channel);
    void setBandGain(float decibels, int band, int channel);
    void setBandQ(float q, int band, int channel);
    void setBandShift(float percent, int band, int channel);
    void setBandQReference(float decibels, int band, int channel);
    void setBandSpare(float value, int band, int channel);

    /// The next update designs every band as a new bank would, and not from its last fit, so that
    /// settings that are loaded sound as they would in a new instance.
    void forgetFits();

    /// When forced, publishes the designs that the filters hold. This class designs nothing.
    virtual void update(bool force);

    /// `q` as the band's shape and reference level make it work.
    double effectiveQ(double q, int band) const;

protected:
    CorvasseEQ& filter(int band, int channel) { return filters[band * kChannelCount + channel]; }
    const CorvasseEQ& filter(int band, int channel) const {
        return filters[band * kChannelCount + channel];
    }
    std::span<CorvasseEQ> allFilters() { return filters; }

    /// Hands over every filter's design together with `routing`.
    void publish(const Routing& routing);

    /// Takes up what was last published. Audio thread, as are the calls below.
    void adoptDesigns();
    const Routing& adoptedRouting() const { return handover.current().routing; }

    void runCascades(std::span<Frame> frames, Channels channels);
    void runCascades(float** buffers, int frames, int channelCount);
    bool cascadesAreGliding();

    /// Replaces the two channels' past samples by `scale` times their sum and difference.
    void mixCascadeHistory(double scale);

private:
    struct Design {
        std::array<ChainDesign, kBandCount * kChannelCount> chains;
        Routing routing;
    };

    template <typename Value>
    void setBand(void (EQ::*setter)(Value), Value value, int band, int channel);

    std::vector<CorvasseEQ> filters;

    /// The filters' running halves in the same order, and the vector loop over them. Audio thread.
    std::array<BiquadChain*, kBandCount * kChannelCount> chains;
    SectionQueue queue;

    float sampleRate = 44100.0f;
    Routing publishedRouting;

    /// What was handed over last holds the designs that the next ones glide from, with their
    /// planned glides.
    Handover<Design> handover;
};

}  // namespace fenwix
