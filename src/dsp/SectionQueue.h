#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "dsp/BiquadChain.h"
#include "dsp/Dispatch.h"
#include "dsp/Frame.h"

namespace fenwix {

/// Runs the sections of a bank's chains several at a time: the channels side by side in one vector,
/// and neighbouring sections in one pass, so that one section's arithmetic fills the time in which
/// another waits for its own last output. A gliding section works out its coefficients for every
/// sample inside the same pass. Every sample is still exactly what the sections give one after the
/// other.
///
/// The coefficients and the states are gathered into the vectors' order once, and kept until a
/// design or the channels change or a glide ends; meanwhile the queue holds the states, flushed by
/// samples elapsed rather than at every block, and the chains' own copies are out of date. Whatever
/// touches the chains' states first hands them back with invalidate(). Audio thread; it allocates
/// nothing.
class SectionQueue {
public:
    /// A bank of 32 bands on two channels.
    static constexpr int kMaxChains = 64;

    /// The chains are about to adopt new designs or to have their states used elsewhere: hands the
    /// states back to them, and gathers everything again before the next run.
    void invalidate();

    /// Filters `frames` in place through the running sections of `chains`, where chain i is on
    /// channel i % 2, in order, and moves their glides on. At most kFlushInterval frames.
    void run(std::span<BiquadChain* const> chains, std::span<Frame> frames, Channels channels);

    /// The most frames between two flushes of the chains' states.
    static constexpr std::size_t kFlushInterval = 256;

private:
    static constexpr int kCapacity = kMaxChains / kChannelCount * kMaxSections;

    /// The same section of the queue on each channel, in the lanes of a frame.
    struct Slot {
        BasicBiquad<Frame> target;
        BasicBiquad<Frame> increment;  ///< Added per sample still to go: the glide's, negated.
        Frame b1Bend, a1Bend;          ///< Added along the glide's parabola.
        BiquadState<Frame> state;      ///< While the queue holds them, each channel's in its lane.
        std::array<BiquadState<double>*, kChannelCount> homes;  ///< Null where nothing runs.
        std::array<const BiquadChain*, kChannelCount> chains;   ///< Null where nothing runs.
        bool gliding, bent;
    };

    /// How the coefficients of a pass move.
    enum class Motion { Steady, Straight, Bent };

    void collect(std::span<BiquadChain* const> chains, Channels channels);
    void handBack();
    void flush();
    void moveGlidesOn(int frames);

    /// Where the lanes of a pass find their frames: the lower lanes from frame `lower` on, and the
    /// upper lanes of a wide vector from frame `upper` on, `count` frames each.
    struct Stretch {
        int lower, upper, count;
    };

    /// The first slot of the pass whose upper sections have yet to take the last frames of the
    /// block, if any.
    struct Tail {
        int first = -1;
    };

    void runStaggered(int first, std::span<Frame> frames, Tail& tail);
    void finishTail(std::span<Frame> frames, Tail& tail);

    template <typename Vector, int kSections>
    void runPass(int first, std::span<Frame> frames, Stretch stretch);

    template <typename Vector, int kSections, Motion kMotion>
    void runPassWith(int first, std::span<Frame> frames, Stretch stretch);

    std::array<Slot, kCapacity> slots{};

    /// Where neither glides, the coefficients of slot j and of the slot a pass further on side by
    /// side, as the wide passes read them, so that a short block does not gather them again.
    std::array<BasicBiquad<DoubleFrame>, kCapacity> steadyPairs{};
    int count = 0;
    std::array<BiquadChain*, kMaxChains> gliders{};  ///< The chains that glide.
    int gliderCount = 0;
    Channels gatheredChannels;
    bool stale = true;
    bool holding = false;  ///< The slots hold the chains' states.
    std::size_t sinceFlush = 0;

    /// The sections that pad the shorter channel: slots `from` on, in lane `channel`. Their states
    /// are cleared at every run, so that nothing that got into them stays.
    struct Padding {
        int channel = 0;
        int from = 0;
    } padding;
};

}  // namespace fenwix
