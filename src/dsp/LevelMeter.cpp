#include "dsp/LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fenwix {
namespace {

/// `seconds` after a step, the envelope still has `remainder` of the step to go.
struct Law {
    double remainder;
    double seconds;
};

struct Ballistics {
    Law attack;
    Law release;
};

/// By MeterType.
constexpr std::array<Ballistics, 4> kBallistics{{
    {{0.01, 0.001}, {0.1, 0.3}},
    {{0.2, 0.005}, {0.1, 1.5}},
    {{0.1, 0.3}, {0.9, 0.3}},
    {{0.2, 0.01}, {0.0631, 2.8}},
}};

/// Rounds a level that has all but died away to zero, long before it would be a denormal.
double flushed(double level) {
    return std::isfinite(level) ? (level + 1.0) - 1.0 : 0.0;
}

}  // namespace

double meterCoefficient(int meterType, bool attack, double sampleRate) {
    if (attack && meterType == kMeterDigital) return 1.0;
    const Ballistics& ballistics =
        kBallistics[static_cast<unsigned>(meterType) % kBallistics.size()];
    const Law& law = attack ? ballistics.attack : ballistics.release;
    return 1.0 - std::pow(law.remainder, 1.0 / (sampleRate * law.seconds));
}

void LevelMeter::updateMeterEnvelopes(std::span<const Frame> frames, Channels channels,
                                      double attack, double release) {
    Frame level = envelopes;
    for (const Frame frame : frames) {
        // The attack is the faster of the two, so the higher result is the right one either way.
        const Frame attacked = level * (1.0 - attack) + absolute(frame) * attack;
        const Frame released = level * (1.0 - release) + absolute(frame) * release;
        level = attacked > released ? attacked : released;
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (channels.has(channel)) envelopes[channel] = flushed(level[channel]);
    }
    show();
}

void LevelMeter::clear() {
    envelopes = Frame{};
    show();
}

float LevelMeter::level(int channel) const {
    return levels[channel == 0 ? 0 : 1].load(std::memory_order_relaxed);
}

void LevelMeter::show() {
    constexpr double kLargest = std::numeric_limits<float>::max();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const double envelope = envelopes[channel];
        levels[channel].store(static_cast<float>(std::min(envelope, kLargest)),
                              std::memory_order_relaxed);
    }
}

}  // namespace fenwix
