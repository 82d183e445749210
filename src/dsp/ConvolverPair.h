#pragma once

#include <array>
#include <span>

#include "dsp/Frame.h"
#include "dsp/PartitionedConvolver.h"

namespace fenwix {

/// One engine for each channel, each with its own kernel. Two channels both run through the first
/// engine's history, the second with the second engine's kernel unless they are linked; when one
/// of them goes or comes back, the second channel takes its history along, so that it plays on
/// without a gap.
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
    /// Joins both channels in the first engine, or parts them. Engines that have not run in step
    /// are joined only when `evenIfApart`, and the second channel then starts from silence.
    void setJoined(bool join, bool evenIfApart);

    std::array<PartitionedConvolver, kChannelCount> engines;
    bool joined = false;
};

}  // namespace fenwix
