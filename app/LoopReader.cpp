/*
 * A ring buffer between one filling thread and one taking thread. Both counters only grow; a
 * frame's place is its count modulo the ring size, and filled never leads taken by more than
 * kRingFrames.
 */
#include "LoopReader.h"

#include <algorithm>
#include <stdexcept>

namespace fenwix::app {
namespace {

/// A third of a second even at 384 kHz.
constexpr int kRingFrames = 1 << 17;
constexpr std::chrono::milliseconds kRefillInterval{20};

}  // namespace

LoopReader::LoopReader(AudioSource& source)
    : source(source),
      channels(source.format().channels),
      ring(static_cast<std::size_t>(kRingFrames) * channels) {
    // Filled on the caller's thread, so a source that fails at once throws from the constructor.
    fillRing();
    thread = std::jthread([this](const std::stop_token& stop) { keepFilling(stop); });
}

void LoopReader::fillRing() {
    // The acquire pairs with the release in take: a place is refilled only after its old frame was
    // copied out.
    const std::int64_t limit = taken.load(std::memory_order_acquire) + kRingFrames;
    for (std::int64_t next = filled.load(std::memory_order_relaxed); next < limit;) {
        const std::int64_t offset = next % kRingFrames;
        // One read must not run past the ring's end: at offset 131000 of 131072, room is at most
        // 72 frames.
        const auto room = static_cast<int>(std::min(limit - next, kRingFrames - offset));
        float* const space = ring.data() + offset * channels;
        int count = source.read(space, room);
        if (count == 0) {
            source.rewind();
            count = source.read(space, room);
        }
        if (count == 0) throw std::runtime_error("the file holds no audio to play");
        next += count;
        filled.store(next, std::memory_order_release);
    }
}

void LoopReader::keepFilling(const std::stop_token& stop) {
    try {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(kRefillInterval);
            fillRing();
        }
    } catch (...) {
        // Stored before the flag is released, so whoever sees the flag may read the exception.
        failure = std::current_exception();
        failed.store(true, std::memory_order_release);
    }
}

void LoopReader::take(float* samples, int frames) noexcept {
    const std::int64_t first = taken.load(std::memory_order_relaxed);
    const std::int64_t end = std::min(first + frames, filled.load(std::memory_order_acquire));
    float* next = samples;
    for (std::int64_t frame = first; frame < end; ++frame) {
        next = std::copy_n(ring.data() + frame % kRingFrames * channels, channels, next);
    }
    std::fill(next, samples + frames * channels, 0.0f);
    // Advances only by the frames really taken, so late ones are played afterwards, not skipped.
    taken.store(end, std::memory_order_release);
}

void LoopReader::throwIfFailed() const {
    if (hasFailed()) std::rethrow_exception(failure);
}

}  // namespace fenwix::app
