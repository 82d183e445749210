#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "AudioSource.h"

namespace fenwix::app {
namespace {

constexpr int kSampleRate = 48000;
constexpr double kRadiansPerHertz = 2 * std::numbers::pi / kSampleRate;

/// A step is a quaver, at 100 beats a minute.
constexpr int kStepFrames = kSampleRate * 3 / 10;
constexpr int kStepsPerBar = 8;

constexpr double kPeakLevel = 0.22;
constexpr double kInaudible = 2e-4;

/// Notes as MIDI numbers.
struct Chord {
    int bass;
    std::array<int, 4> notes;
};

// A minor 9, F major 7, C major 9 and G 6.
constexpr Chord kChords[] = {
    {33, {60, 64, 67, 71}}, {29, {57, 60, 64, 69}}, {36, {55, 62, 64, 71}}, {31, {59, 62, 64, 67}}};
constexpr int kArpeggio[kStepsPerBar] = {0, 2, 1, 3, 2, 0, 3, 1};
constexpr int kLoopFrames = std::ssize(kChords) * kStepsPerBar * kStepFrames;

/// A plucked string: the n-th partial is 1 / n^rollOff as loud as the first, and dies sooner.
struct String {
    double level;
    int partials;
    double rollOff;
    double seconds;
};

constexpr String kBass{1.0, 8, 1.7, 0.45};
constexpr String kKeys{0.42, 14, 1.3, 0.4};

/// A burst of noise between two frequencies.
struct Brush {
    double level;
    double lowHertz;
    double highHertz;
    double seconds;
};

constexpr Brush kHat{0.55, 6000, 15000, 0.07};
constexpr Brush kSnare{1.3, 250, 2500, 0.09};
constexpr Brush kRoom{0.3, 30, 500, 0.3};

double smoothingFor(double hertz) {
    return 1 - std::exp(-hertz * kRadiansPerHertz);
}

/// What is left, after one frame, of a sound that falls to 1/e in `seconds`.
double decayFor(double seconds) {
    return std::exp(-1 / (seconds * kSampleRate));
}

class TestSignal : public AudioSource {
public:
    TestSignal() {
        int start = 0;
        for (const Chord& chord : kChords) {
            for (int step = 0; step < kStepsPerBar; ++step, start += kStepFrames) {
                playStep(chord, step, start);
            }
        }
        const float peak = std::abs(std::ranges::max(mix, {}, [](float x) { return std::abs(x); }));
        for (float& sample : mix) sample *= static_cast<float>(kPeakLevel) / peak;
    }

    AudioFormat format() const override { return {kSampleRate, 2}; }
    std::optional<std::int64_t> length() const override { return kLoopFrames; }
    void rewind() override { position = 0; }

    int read(float* samples, int frames) override {
        const int count = std::min(frames, kLoopFrames - position);
        std::copy_n(mix.begin() + 2 * position, 2 * count, samples);
        position += count;
        return count;
    }

private:
    void playStep(const Chord& chord, int step, int start) {
        const bool isOffBeat = step % 2 == 1;
        pluck(kKeys, chord.notes[kArpeggio[step]], start, isOffBeat ? 0.72 : 0.28);
        if (step % 3 == 0) pluck(kBass, chord.bass, start, 0.5);
        if (step % 4 == 2) stroke(kSnare, start);
        stroke(kHat, start);
        stroke(kRoom, start);
    }

    /// Whatever rings past the end wraps round to the beginning, so the loop has no seam.
    void add(int frame, double left, double right) {
        const int index = 2 * (frame % kLoopFrames);
        mix[index] += static_cast<float>(left);
        mix[index + 1] += static_cast<float>(right);
    }

    /// `pan` runs from 0, left, to 1.
    void pluck(const String& string, int note, int start, double pan) {
        const double hertz = 440 * std::exp2((note - 69) / 12.0);
        for (int n = 1; n <= string.partials; ++n) {
            const double decay = decayFor(string.seconds / std::sqrt(n));
            const std::complex<double> turn = std::polar(decay, n * hertz * kRadiansPerHertz);
            double level = string.level / std::pow(n, string.rollOff);
            std::complex<double> phasor = level;
            for (int frame = start; level > kInaudible; ++frame, level *= decay, phasor *= turn) {
                add(frame, phasor.imag() * (1 - pan), phasor.imag() * pan);
            }
        }
    }

    /// Each channel gets noise of its own, which gives the side signal something to show.
    void stroke(const Brush& brush, int start) {
        const double low = smoothingFor(brush.lowHertz);
        const double high = smoothingFor(brush.highHertz);
        const double decay = decayFor(brush.seconds);
        std::array<double, 2> belowHigh{};
        std::array<double, 2> belowLow{};
        double level = brush.level;
        for (int frame = start; level > kInaudible; ++frame, level *= decay) {
            for (int channel = 0; channel < 2; ++channel) {
                const double white = static_cast<double>(random()) / std::minstd_rand::max() - 0.5;
                belowHigh[channel] += (white - belowHigh[channel]) * high;
                belowLow[channel] += (belowHigh[channel] - belowLow[channel]) * low;
            }
            add(frame, (belowHigh[0] - belowLow[0]) * level, (belowHigh[1] - belowLow[1]) * level);
        }
    }

    std::vector<float> mix = std::vector<float>(2 * kLoopFrames);
    std::minstd_rand random;
    int position = 0;
};

}  // namespace

std::unique_ptr<AudioSource> makeTestSignal() {
    return std::make_unique<TestSignal>();
}

}  // namespace fenwix::app
