#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "AudioSource.h"

namespace fenwix::app {

/// Reads a source round and round on a thread of its own, a little ahead of the audio thread, which
/// therefore never waits for a disk or a decoder.
class LoopReader {
public:
    /// The first samples are ready when this returns. `source` must outlive this object.
    explicit LoopReader(AudioSource& source);

    /// Takes the next interleaved frames, and silence for any that are not there in time. Audio
    /// thread; wait-free.
    void take(float* samples, int frames) noexcept;

    /// Whether the source has failed, and with what. Any thread.
    bool hasFailed() const { return failed.load(std::memory_order_acquire); }
    void throwIfFailed() const;

private:
    void fillRing();
    void keepFilling(const std::stop_token& stop);

    AudioSource& source;
    int channels;
    std::vector<float> ring;

    /// Frames since the start. Each has one writer.
    std::atomic<std::int64_t> filled{0};
    std::atomic<std::int64_t> taken{0};

    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    std::jthread thread;
};

}  // namespace fenwix::app
