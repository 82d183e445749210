/*
 * Makes test signals, measures them and drives the filters under test. A signal typically goes
 * from a generator through configure and run into largestDifference or spectrumAt. The generators
 * keep no state, so the same arguments give the same samples each time.
 */
#include "dsp/Signals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace fenwix::test {

Signal noise(int length, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> sample(-0.5, 0.5);
    Signal signal(length);
    std::ranges::generate(signal, [&] { return sample(random); });
    return signal;
}

Stereo stereoNoise(int length) {
    // Two seeds, so that swapped or mixed channels show up as a difference.
    return {noise(length, 1), noise(length, 2)};
}

Signal impulse(int length) {
    Signal signal(length);
    signal[0] = 1.0;
    return signal;
}

// Keeps the length: the last `delay` samples drop out and as many zeros lead, so {1, 2, 3} delayed
// by 1 becomes {0, 1, 2}. `delay` must lie between 0 and the length.
Signal delayed(const Signal& signal, int delay) {
    Signal later(signal.size());
    std::copy(signal.begin(), signal.end() - delay, later.begin() + delay);
    return later;
}

double largestDifference(std::span<const double> a, std::span<const double> b) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (a.size() != b.size()) return kInfinity;
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::max keeps its first argument when the second is NaN, so without this test a NaN
        // would go unnoticed. Equal infinities end here too, since their difference is NaN.
        if (std::isnan(a[i] - b[i])) return kInfinity;
        largest = std::max(largest, std::abs(a[i] - b[i]));
    }
    return largest;
}

double largestDifference(const Stereo& a, const Stereo& b, int from) {
    const auto of = [&](int c) {
        // subspan requires `from` to be no greater than the length of either channel.
        return largestDifference(std::span(a[c]).subspan(from), std::span(b[c]).subspan(from));
    };
    return std::max(of(0), of(1));
}

std::complex<double> spectrumAt(std::span<const double> signal, double frequency) {
    std::complex<double> sum;
    for (std::size_t j = 0; j < signal.size(); ++j) {
        sum += signal[j] * std::polar(1.0, -2.0 * std::numbers::pi * frequency * j);
    }
    return sum;
}

double decibels(double gain) {
    return 20.0 * std::log10(gain);
}

void configure(EQ& filter, const Band& band) {
    filter.setBypassed(0);
    filter.setType(band.type);
    filter.setFrequency(band.frequency);
    filter.setGain(band.gain);
    filter.setQ(band.q);
    filter.setOrder(band.order);
    filter.setShift(band.shift);
}

void configure(EQBank& bank, int index, const Band& band, int channel) {
    // Off for both channels first, so that one configured earlier does not stay on; the next line
    // switches on the one asked for. In the other order the band would end up off.
    bank.setBandBypassed(1, index, EQBank::kBothChannels);
    bank.setBandBypassed(0, index, channel);
    bank.setBandType(band.type, index, channel);
    bank.setBandFrequency(band.frequency, index, channel);
    bank.setBandGain(band.gain, index, channel);
    bank.setBandQ(band.q, index, channel);
    bank.setBandOrder(band.order, index, channel);
    bank.setBandShift(band.shift, index, channel);
}

void run(EQBank& bank, Stereo& signal, int from, int to) {
    // The start of the range goes into the pointers and its length into the count: 64 to 256
    // filters 192 samples.
    double* buffers[] = {signal[0].data() + from, signal[1].data() + from};
    bank.processDouble(buffers, to - from, kChannelCount);
}

}  // namespace fenwix::test
