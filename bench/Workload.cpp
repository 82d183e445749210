/*
 * Supplies the benchmarks' input signals and drives an effect with them. The two signals are built
 * on first use and then shared by reference, so their cost falls on whoever asks first. addPeaks
 * sets up the bands through setReal, and render feeds the effect block by block and drops what
 * comes out.
 */
#include "Workload.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace fenwix::bench {
namespace {

/// Quiet enough never to set the clip flag, which would spare the effect its search for clipping.
constexpr float kNoiseLevel = 0.1f;

StereoSecond makeNoise() {
    // The fixed seed gives every run the same samples, so that times can be compared.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> sample(-kNoiseLevel, kNoiseLevel);
    StereoSecond second = silence();
    for (auto& channel : second) std::ranges::generate(channel, [&] { return sample(random); });
    return second;
}

}  // namespace

const StereoSecond& noise() {
    static const StereoSecond second = makeNoise();
    return second;
}

const StereoSecond& silence() {
    static const StereoSecond second{std::vector<float>(kSampleRate),
                                     std::vector<float>(kSampleRate)};
    return second;
}

void setReal(Plug& plug, int index, float value) {
    plug.setParameter(index, plug.realToNormalised(index, value));
}

void addPeaks(Plug& plug, int count) {
    for (int band = 0; band < count; ++band) {
        // The middle of the band's slot between 0 and 1, which spaces the peaks evenly in pitch.
        // With 32 bands they run from about 33 Hz to about 16.3 kHz.
        const float place = (static_cast<float>(band) + 0.5f) / static_cast<float>(count);
        setReal(plug, bandParameter(band, kFieldFrequency), 30.0f * std::pow(600.0f, place));
        setReal(plug, bandParameter(band, kFieldGain), band % 2 == 0 ? 4.0f : -4.0f);
        setReal(plug, bandParameter(band, kFieldQ), 2.0f);
        setReal(plug, bandParameter(band, kFieldState), kStateOn);
    }
}

void render(Plug& plug, const StereoSecond& input, int first, int frames) {
    std::array<float, kBlockFrames> left, right;
    float* outputs[] = {left.data(), right.data()};
    for (int done = first; done < first + frames; done += kBlockFrames) {
        // The effect only reads its inputs, although the host's interface does not say so.
        float* inputs[] = {const_cast<float*>(&input[0][done]),
                           const_cast<float*>(&input[1][done])};
        // The last block may be short: 48000 frames make 93 blocks of 512 and one of 384.
        plug.processReplacing(inputs, outputs, std::min(kBlockFrames, first + frames - done));
    }
}

}  // namespace fenwix::bench
