#include "dsp/AnalyserRings.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace fenwix {
namespace {

using FloatFrame = float __attribute__((vector_size(kChannelCount * sizeof(float))));

constexpr int kMask = AnalyserRings::kLength - 1;

static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

double finiteOrZero(float sample) {
    return std::isfinite(sample) ? sample : 0.0;
}

}  // namespace

void AnalyserRings::feedAnalyserRings(std::span<const Frame> frames) {
    int index = writeIndex.load(std::memory_order_relaxed);
    for (const Frame frame : frames) {
        const FloatFrame narrow = __builtin_convertvector(frame, FloatFrame);
        ring[index].store(std::bit_cast<std::uint64_t>(narrow), std::memory_order_relaxed);
        index = (index + 1) & kMask;
    }
    writeIndex.store(index, std::memory_order_release);
}

void AnalyserRings::clear() {
    for (auto& entry : ring) entry.store(0, std::memory_order_relaxed);
    writeIndex.store(0, std::memory_order_release);
}

void AnalyserRings::snapshot(double* left, double* right, int count) const {
    count = std::min(count, kLength);
    const int oldest = writeIndex.load(std::memory_order_acquire) - count;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t entry = ring[(oldest + i) & kMask].load(std::memory_order_relaxed);
        const auto samples = std::bit_cast<std::array<float, kChannelCount>>(entry);
        left[i] = finiteOrZero(samples[0]);
        right[i] = finiteOrZero(samples[1]);
    }
}

}  // namespace fenwix
