#pragma once

#include <array>
#include <complex>
#include <span>
#include <vector>

#include "dsp/EQBank.h"

namespace fenwix::test {

using Signal = std::vector<double>;
using Stereo = std::array<Signal, kChannelCount>;

/// Uniform in (-0.5, 0.5), and the same for the same seed.
Signal noise(int length, unsigned seed);
Stereo stereoNoise(int length);

Signal impulse(int length);
Signal delayed(const Signal& signal, int delay);

/// Infinite when either side holds a NaN, or the lengths differ.
double largestDifference(std::span<const double> a, std::span<const double> b);

/// The same over both channels, from sample `from` on.
double largestDifference(const Stereo& a, const Stereo& b, int from = 0);

/// The sum of x[j] e^(-2 pi i j frequency), with `frequency` in cycles per sample.
std::complex<double> spectrumAt(std::span<const double> signal, double frequency);

double decibels(double gain);

struct Band {
    int type = kFilterPeak;
    float frequency = 1000.0f;
    float gain = 0.0f;
    float q = 0.707f;
    int order = 2;
    float shift = 0.0f;
};

/// Switches the band on with these settings, without designing it.
void configure(EQ& filter, const Band& band);

/// The same for one channel of a bank, with the other one off, or for both.
void configure(EQBank& bank, int index, const Band& band, int channel = EQBank::kBothChannels);

/// Filters samples `from` to `to` of both channels in place.
void run(EQBank& bank, Stereo& signal, int from, int to);

}  // namespace fenwix::test
