#pragma once

#include <array>
#include <atomic>
#include <span>

#include "dsp/Frame.h"

namespace fenwix {

enum MeterType : int { kMeterDigital = 0, kMeterPPM = 1, kMeterVU = 2, kMeterBBC = 3 };

/// The share of the distance to its input that a meter's envelope covers in one sample, on the way
/// up (`attack`) or down.
double meterCoefficient(int meterType, bool attack, double sampleRate);

/// The envelopes of two channels.
class LevelMeter {
public:
    /// Follows a block. Without a second channel that level stands still. `attack` is at least
    /// `release`, as it is for every meter type. Audio thread.
    void updateMeterEnvelopes(std::span<const Frame> frames, Channels channels, double attack,
                              double release);

    /// Audio thread.
    void clear();

    /// Linear and always finite; the second channel's for any `channel` but 0. Any thread.
    float level(int channel) const;

private:
    void show();

    Frame envelopes{};
    std::array<std::atomic<float>, kChannelCount> levels{};
};

}  // namespace fenwix
