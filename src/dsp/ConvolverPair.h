#pragma once

#include <array>
#include <span>

#include "dsp/Frame.h"
#include "dsp/PartitionedConvolver.h"

namespace fenwix {

/// One engine for each channel. Linked channels both run through the first; when the link is made
/// or broken the second channel takes its history along, so that it plays on without a gap.
class ConvolverPair {
public:
    explicit ConvolverPair(int size);

    PartitionedConvolver& operator[](int channel) { return engines[channel]; }

    /// Has the next block forget the past samples. Control thread.
    void reset();

    /// Audio thread.
    void process(std::span<Frame> frames, Channels channels, bool linked);

    /// Replaces the two channels' history by `scale` times its sum and difference. Audio thread.
    void mixHistory(double scale);

private:
    void setJoined(bool join);

    std::array<PartitionedConvolver, kChannelCount> engines;
    bool joined = false;
};

}  // namespace fenwix
