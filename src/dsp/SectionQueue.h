#pragma once

#include <array>
#include <span>

#include "dsp/BiquadChain.h"
#include "dsp/Frame.h"

namespace fenwix {

/// Collects the steady sections of both channels and runs them several at a time: the channels side
/// by side in one vector, and neighbouring sections in one pass, so that one section's arithmetic
/// fills the time in which another waits for its own last output. Every sample is still exactly
/// what the sections give one after the other. Audio thread.
class SectionQueue {
public:
    explicit SectionQueue(std::span<Frame> frames) : frames(frames) {}

    /// Queues the running sections of a chain that is not gliding.
    void add(BiquadChain& chain, int channel);

    /// Filters the frames through all that is queued, and empties the queue.
    void run();

private:
    static constexpr int kCapacity = 32;

    struct Section {
        const BiquadCoeffs* coefficients;
        BiquadState<double>* state;
    };

    void runStaggered(int first);

    template <typename Vector, int kSections>
    void runPass(int first, std::span<Frame> part);

    std::span<Frame> frames;
    std::array<std::array<Section, kCapacity>, kChannelCount> sections;
    std::array<int, kChannelCount> counts{};
};

}  // namespace fenwix
