/*
 * Sends random noise blocks through a caller's renderer to provoke bad accesses and NaNs, and
 * checks whether an abused effect still sounds like a fresh one. HostileAudio has a Chance of its
 * own, so its blocks follow from its seed and not from what other threads draw. For the
 * comparison, dialModerateSound picks settings that ring only briefly, and expectSameSound leaves
 * the opening frames out.
 */
#include "abuse/HostileAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/ParameterIds.h"

namespace fenwix::test {
namespace {

constexpr int kLongestBlock = 8192;

/// A moderate band's ringing falls from the largest float to nothing in this time.
constexpr double kRingingSeconds = 0.25;

/// The longest kernel empties, and the longest glide ends, within this many frames.
constexpr int kMemoryFrames = 16384;

constexpr int kComparedFrames = 2048;
constexpr float kTolerance = 1e-5f;

/// A mono host has no second buffer.
std::array<float*, 2> buffersOf(Audio& audio) {
    return {audio[0].data(), audio.size() > 1 ? audio[1].data() : nullptr};
}

// `audio` comes by value, so the caller's input survives and can go through a second renderer.
Audio renderInPlace(const Renderer& render, Audio audio) {
    auto buffers = buffersOf(audio);
    render(buffers.data(), buffers.data(), static_cast<int>(audio[0].size()));
    return audio;
}

}  // namespace

double randomSampleRate(Chance& chance) {
    if (chance.oneIn(4)) return chance.between(8000, 384000);
    return chance.among({8000, 11025, 22050, 44100, 48000, 96000, 192000, 384000});
}

HostileAudio::HostileAudio(std::uint32_t seed, int channels, Renderer render)
    : chance(seed), channels(channels), render(std::move(render)) {}

Audio HostileAudio::nextInput() {
    using Limits = std::numeric_limits<float>;

    // All four candidates are drawn on each call, whichever is taken. The shift yields powers of
    // two from 1 to 8192.
    const int frames = chance.among({chance.below(3), chance.below(100), 1 << chance.below(14),
                                     chance.between(0, kLongestBlock)});
    const double level = chance.among({0.0, 1e-40, 0.1, 0.1, 1.0, 30.0});
    Audio audio(channels, std::vector<float>(frames));
    for (auto& channel : audio) {
        for (float& sample : channel) sample = static_cast<float>(chance.real(-level, level));
        // The test for 0 frames must precede the draws that follow, as below(0) would divide by 0.
        if (!sendsGarbage || frames == 0 || !chance.oneIn(12)) continue;

        const int start = chance.below(frames);
        // With 10 frames and a start of 7, the length is 1 to 3, so the run ends inside the
        // buffer.
        const int length = chance.between(1, frames - start);
        std::fill_n(channel.begin() + start, length,
                    chance.among({Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(),
                                  Limits::max(), Limits::lowest(), 1e20f}));
    }
    return audio;
}

void HostileAudio::renderBlock() {
    Audio input = nextInput();
    const auto frames = input[0].size();
    // Filled with NaN, so that samples the renderer leaves unwritten fail the check below.
    Audio apart(channels, std::vector<float>(frames, std::numeric_limits<float>::quiet_NaN()));
    Audio& output = chance.oneIn(2) ? input : apart;
    render(buffersOf(input).data(), buffersOf(output).data(), static_cast<int>(frames));

    // Garbage may rightly come out as NaN, so from then on only the memory accesses are under
    // test.
    if (sendsGarbage) return;
    for (const auto& channel : output) {
        ASSERT_TRUE(std::ranges::none_of(channel, [](float sample) { return std::isnan(sample); }));
    }
}

// Destroying the jthread requests a stop and joins, so the current call to `work` finishes first.
AudioThread::AudioThread(std::function<void()> work)
    : thread([work = std::move(work)](const std::stop_token& stop) {
          do {
              work();
          } while (!stop.stop_requested());
      }) {}

void dialModerateSound(Chance& chance, const std::function<void(int, float)>& set) {
    const auto dial = [&](int index, int low, int high) {
        set(index, static_cast<float>(chance.between(low, high)));
    };
    dial(kMode, 0, 1);
    dial(kGain, -6, 6);
    if (chance.oneIn(3)) dial(kWidth, 50, 150);
    const int firstChannels = chance.among({kChannelsFirst, kChannelsBoth});
    for (int count = 0; count < 4; ++count) {
        const int band = chance.below(kNumBands);
        dial(bandParameter(band, kFieldState), kStateOn, kStateOn);
        // If kChannelsBoth was drawn above, both ends are equal and each band takes both channels.
        dial(bandParameter(band, kFieldChannels), firstChannels, kChannelsBoth);
        dial(bandParameter(band, kFieldType), kTypePeak, kTypeNotch);
        dial(bandParameter(band, kFieldGain), -9, 9);
        dial(bandParameter(band, kFieldFrequency), 700, 2500);
    }
}

void expectSameSound(const Renderer& abused, const Renderer& fresh, int channels, double rate) {
    // At 48000 Hz this is 16384 + 12000 = 28384 frames, played but not compared.
    const int forgotten = kMemoryFrames + static_cast<int>(kRingingSeconds * rate);
    const Audio input = noise(channels, forgotten + kComparedFrames);
    const Audio heard = renderInPlace(abused, input);
    const Audio wanted = renderInPlace(fresh, input);
    for (int channel = 0; channel < channels; ++channel) {
        for (int frame = forgotten; frame < forgotten + kComparedFrames; ++frame) {
            ASSERT_NEAR(heard[channel][frame], wanted[channel][frame], kTolerance)
                << "channel " << channel << ", frame " << frame << ", at " << rate << " Hz";
        }
    }
}

}  // namespace fenwix::test
