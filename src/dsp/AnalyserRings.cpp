#include "dsp/AnalyserRings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace fenwix {
namespace {

/// Two frames in single precision.
using FloatQuad = float __attribute__((vector_size(2 * kChannelCount * sizeof(float))));

constexpr int kMask = AnalyserRings::kLength - 1;

static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

double finiteOrZero(float sample) {
    return std::isfinite(sample) ? sample : 0.0;
}

}  // namespace

void AnalyserRings::feedAnalyserRings(std::span<const Frame> frames) {
    // Two frames are narrowed at a time into plain memory, and each entry goes from there to the
    // ring. Stored straight from the conversion, each would pass through two general registers of
    // a 32-bit processor on its way to the atomic store, and stall there.
    constexpr std::size_t kRun = 64;
    std::array<FloatQuad, kRun / 2> narrowed;
    int index = writeIndex.load(std::memory_order_relaxed);
    for (std::size_t done = 0; done < frames.size(); done += kRun) {
        const std::size_t count = std::min(kRun, frames.size() - done);
        for (std::size_t i = 0; i < count; i += 2) {
            const Frame second = frames[done + std::min(i + 1, count - 1)];
            narrowed[i / 2] = __builtin_convertvector(
                __builtin_shufflevector(frames[done + i], second, 0, 1, 2, 3), FloatQuad);
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t entry;
            std::memcpy(&entry, reinterpret_cast<const char*>(narrowed.data()) + i * sizeof(entry),
                        sizeof(entry));
            ring[index].store(entry, std::memory_order_relaxed);
            index = (index + 1) & kMask;
        }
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
