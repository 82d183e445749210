#pragma once

#include <functional>
#include <thread>

#include "abuse/Chance.h"
#include "support/HostedPlugIn.h"

namespace fenwix::test {

double randomSampleRate(Chance& chance);

/// Processes one buffer per channel, in place or not.
using Renderer = std::function<void(float** inputs, float** outputs, int frames)>;

/// Blocks of every length from 0 to 8192 frames, each in memory of exactly its size, so that
/// AddressSanitizer sees any access beyond it. One thread at a time.
class HostileAudio {
public:
    HostileAudio(std::uint32_t seed, int channels, Renderer render);

    /// From now on some samples are huge or no numbers. Until then a NaN in the output fails the
    /// test.
    void startSendingGarbage() { sendsGarbage = true; }

    void renderBlock();

private:
    Audio nextInput();

    Chance chance;
    int channels;
    Renderer render;
    bool sendsGarbage = false;
};

/// Calls `work` over and over on a thread of its own for as long as it lives, and at least once.
/// Nothing orders that work against the other threads', so ThreadSanitizer sees every race.
class AudioThread {
public:
    explicit AudioThread(std::function<void()> work);

private:
    std::jthread thread;
};

/// Switches on a few moderate bands, whose ringing is over in a moment, in a random mode. `set`
/// takes a parameter's index and its real value.
void dialModerateSound(Chance& chance, const std::function<void(int, float)>& set);

/// Plays the same noise through both, and expects the same to come out once the past has died away.
void expectSameSound(const Renderer& abused, const Renderer& fresh, int channels, double rate);

}  // namespace fenwix::test
