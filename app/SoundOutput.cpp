/*
 * Pulls interleaved float audio out of one callback, block after block, either from SDL's device
 * thread or from a thread paced by the steady clock. The constructor tries the device first, and
 * isAudible() then decides which of the two drives the callback and whether the destructor has
 * anything of SDL's to give back.
 */
#include "SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "MutedErrors.h"

namespace fenwix::app {
namespace {

/// After a longer hold-up, such as a suspended machine, the lost time is not made up.
constexpr std::chrono::milliseconds kMaxBacklog{200};

}  // namespace

SoundOutput::SoundOutput(AudioFormat format, int blockFrames, Callback callback)
    : format(format), blockFrames(blockFrames), callback(std::move(callback)) {
    openDevice();
    if (isAudible()) {
        // SDL opens a device paused, so no callback comes before this call.
        SDL_PauseAudioDevice(device, SDL_FALSE);
    } else {
        clockThread = std::jthread([this](const std::stop_token& stop) { followClock(stop); });
    }
}

SoundOutput::~SoundOutput() {
    // Without a device, the jthread's own destructor requests the stop and joins. It is the last
    // member and so goes first, while the callback it uses still exists.
    if (!isAudible()) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::openDevice() {
    const MutedErrors muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;

    // SDL converts to whatever the device wants, so the plug-in runs at the source's own rate.
    SDL_AudioSpec wanted{};
    wanted.freq = format.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(format.channels);
    wanted.samples = static_cast<Uint16>(blockFrames);
    wanted.userdata = this;
    wanted.callback = [](void* output, Uint8* stream, int bytes) {
        const auto& self = *static_cast<SoundOutput*>(output);
        const int frames = bytes / (self.format.channels * static_cast<int>(sizeof(float)));
        self.callback(reinterpret_cast<float*>(stream), frames);
    };
    device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &wanted, nullptr, 0);
    if (!isAudible()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::followClock(const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    // Multiplying up before dividing keeps the precision: 480 frames at 48000 Hz are 480 s / 48000
    // = 10 ms.
    const auto blockTime = Clock::duration(std::chrono::seconds(blockFrames)) / format.sampleRate;
    std::vector<float> block(static_cast<std::size_t>(blockFrames) * format.channels);
    for (auto due = Clock::now(); !stop.stop_requested(); std::this_thread::sleep_until(due)) {
        callback(block.data(), blockFrames);
        // Counting on from the last due time keeps sleep errors from adding up. After a hold-up of
        // 5 s with 10 ms blocks, the thread resumes 200 ms behind and catches up with some 20
        // blocks in a row.
        due = std::max(due + blockTime, Clock::now() - kMaxBacklog);
    }
}

}  // namespace fenwix::app
