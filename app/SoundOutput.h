#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "AudioSource.h"

namespace fenwix::app {

/// Asks for audio in real time for as long as it lives: on the sound device's thread, or without a
/// device on a thread that follows the clock and throws the audio away.
class SoundOutput {
public:
    /// Fills interleaved frames. Audio thread.
    using Callback = std::function<void(float* samples, int frames)>;

    SoundOutput(AudioFormat format, int blockFrames, Callback callback);
    ~SoundOutput();

    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool isAudible() const { return device != 0; }

private:
    void openDevice();
    void followClock(const std::stop_token& stop);

    AudioFormat format;
    int blockFrames;
    Callback callback;
    std::uint32_t device = 0;
    std::jthread clockThread;
};

}  // namespace fenwix::app
