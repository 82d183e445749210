#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "dsp/Frame.h"

namespace fenwix {

/// The latest samples of both channels, in single precision, for the spectrum analyser.
class AnalyserRings {
public:
    static constexpr int kLength = 8192;

    /// Audio thread.
    void feedAnalyserRings(std::span<const Frame> frames);
    void clear();

    /// Copies the last `count` samples, at most kLength, oldest first. Samples that are not finite
    /// come out as 0. Any thread.
    void snapshot(double* left, double* right, int count) const;

private:
    /// Each entry holds one float of each channel.
    std::array<std::atomic<std::uint64_t>, kLength> ring{};
    std::atomic<int> writeIndex = 0;
};

}  // namespace fenwix
