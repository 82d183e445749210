#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

namespace fenwix {

inline constexpr int kChannelCount = 2;

/// One sample of both channels in one vector register: [0] is left or mid, [1] right or side.
/// Arithmetic works on both lanes at once.
using Frame = double __attribute__((vector_size(kChannelCount * sizeof(double))));

inline Frame absolute(Frame frame) {
    return Frame{std::abs(frame[0]), std::abs(frame[1])};
}

inline Frame finiteOrZero(Frame frame) {
    return absolute(frame) <= std::numeric_limits<double>::max() ? frame : Frame{};
}

/// A sample that is not finite would spread through every filter after it, and on to the other
/// channel through mid and side. It is taken as silence.
inline double finiteSample(double sample) {
    return std::abs(sample) <= std::numeric_limits<double>::max() ? sample : 0.0;
}

/// The nearest sample that the format can hold: a level beyond its range is held at the largest,
/// where a cast would be undefined.
template <typename Sample>
Sample toSample(double value) {
    constexpr double kLargest = std::numeric_limits<Sample>::max();
    return static_cast<Sample>(std::clamp(finiteSample(value), -kLargest, kLargest));
}

/// Left and right to mid and side. Half of the same sum and difference leads back.
inline Frame sumAndDifference(Frame frame) {
    return Frame{frame[0] + frame[1], frame[0] - frame[1]};
}

/// Both lanes of `frame` as toSample() gives each.
template <typename Sample>
Frame heldInRange(Frame frame) {
    constexpr double kLargest = std::numeric_limits<Sample>::max();
    frame = finiteOrZero(frame);
    frame = frame < -kLargest ? Frame{} - kLargest : frame;
    return frame > kLargest ? Frame{} + kLargest : frame;
}

/// Fills `frames` from two channel buffers, from `offset` on. A null buffer gives silence, and so
/// does a sample that is not finite.
template <typename Sample>
void interleave(const Sample* first, const Sample* second, int offset, std::span<Frame> frames) {
    // Both channels at once, while they have both a buffer, as they almost always do.
    if (first && second) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i] = finiteOrZero(Frame{static_cast<double>(first[offset + i]),
                                           static_cast<double>(second[offset + i])});
        }
        return;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = Frame{first ? finiteSample(first[offset + i]) : 0.0,
                          second ? finiteSample(second[offset + i]) : 0.0};
    }
}

/// Writes `frames` to two channel buffers, from `offset` on. A null buffer is skipped.
template <typename Sample>
void deinterleave(std::span<const Frame> frames, Sample* first, Sample* second, int offset) {
    if (first && second) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Frame held = heldInRange<Sample>(frames[i]);
            first[offset + i] = static_cast<Sample>(held[0]);
            second[offset + i] = static_cast<Sample>(held[1]);
        }
        return;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (first) first[offset + i] = toSample<Sample>(frames[i][0]);
        if (second) second[offset + i] = toSample<Sample>(frames[i][1]);
    }
}

/// The channels that a block carries.
struct Channels {
    bool first = true;
    bool second = true;

    bool has(int channel) const { return channel == 0 ? first : second; }
    bool both() const { return first && second; }
};

/// Lets `process(std::span<Frame>, Channels)` work in place on separate channel buffers, of which
/// any may be null.
template <typename Sample, typename Process>
void processAsFrames(Sample* const* buffers, int frames, int channelCount, Process process) {
    constexpr int kPieceFrames = 256;
    Sample* const first = channelCount > 0 ? buffers[0] : nullptr;
    Sample* const second = channelCount > 1 ? buffers[1] : nullptr;
    std::array<Frame, kPieceFrames> storage;
    for (int done = 0; done < frames; done += kPieceFrames) {
        const std::span<Frame> piece(storage.data(), std::min(frames - done, kPieceFrames));
        interleave(first, second, done, piece);
        process(piece, Channels{first != nullptr, second != nullptr});
        deinterleave(piece, first, second, done);
    }
}

}  // namespace fenwix
