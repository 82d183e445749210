/*
 * Turns the bands' analog responses into taps for a convolution engine. The bank kernel multiplies
 * the magnitudes of one channel's bands and, for analog phase, adds up their phases; the
 * correction kernel multiplies ratios of wanted to actual magnitude. Both then take one path: the
 * half spectrum becomes centred, windowed taps in place, which are made minimum-phase where needed
 * and loaded. The factor 1 / n enters with the spectrum, as the transform to taps is not scaled
 * afterwards.
 */
#include "dsp/KernelDesign.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <vector>

#include "dsp/BankMode.h"
#include "dsp/KaiserWindow.h"

namespace fenwix {
namespace {

using Spectrum = std::vector<std::complex<double>>;

/// Keeps the logarithm of an empty bin finite.
constexpr double kLowestLogMagnitude = -100.0;

/// One band's correction ignores what lies below -80 dB, and boosts by at most 40 dB.
constexpr double kCorrectionFloor = 0.0001;
constexpr double kLargestCorrection = 100.0;

/// What the short window takes from the middle of a kernel, in dB.
constexpr double kShortWindowLoss = 0.0126;

// The n / 2 + 1 complex points are n + 2 doubles, so the n taps that replace them fit in the same
// memory.
double* asDoubles(Spectrum& spectrum) {
    return reinterpret_cast<double*>(spectrum.data());
}

/// The frequencies of points 0 to n / 2, in hertz.
std::vector<float> binFrequencies(int n, float rate) {
    std::vector<float> frequencies(n / 2 + 1);
    for (int k = 0; k <= n / 2; ++k) {
        frequencies[k] = static_cast<float>(static_cast<double>(k) * rate / n);
    }
    return frequencies;
}

AnalogSections prototypeOf(const EQ& filter) {
    AnalogSections sections{};
    filter.designAnalog(sections.data());
    return sections;
}

}  // namespace

void BandMagnitudes::multiply(std::span<const CorvasseEQ> filters, int channel, int n, float rate,
                              std::span<double> magnitudes) {
    const std::vector<float> frequencies = binFrequencies(n, rate);
    // The curves hold for one size and rate only. The number of bands is taken here alone, so it
    // must not grow while both stay the same.
    if (n != size || rate != sampleRate) {
        bands.assign(filters.size() / kChannelCount, Band{});
        size = n;
        sampleRate = rate;
    }
    std::ranges::fill(magnitudes, 1.0 / n);
    for (std::size_t i = channel; i < filters.size(); i += kChannelCount) {
        // A bypassed band keeps its curve, which serves again if the band returns with the same
        // prototype.
        if (filters[i].isBypassed()) continue;
        Band& band = bands[i / kChannelCount];
        const AnalogSections prototype = prototypeOf(filters[i]);
        const int order = filters[i].getOrder();
        if (band.curve.empty() || order != band.order ||
            std::memcmp(&prototype, &band.prototype, sizeof prototype) != 0) {
            std::vector<double> curve(frequencies.size(), 1.0);
            applyAnalogMagnitude(order, prototype.data(), frequencies, curve);
            band = {prototype, order, std::vector<float>(curve.begin(), curve.end())};
        }
        // An indexed loop, which the compiler turns into vector code where it would not for the
        // ranges of two types.
        const float* const curve = band.curve.data();
        for (std::size_t k = 0; k < magnitudes.size(); ++k) magnitudes[k] *= curve[k];
    }
}

void designBankKernel(PartitionedConvolver& engine, int n, std::span<const CorvasseEQ> filters,
                      float rate, int mode, int channel, BandMagnitudes& bandMagnitudes) {
    const std::vector<float> frequencies = binFrequencies(n, rate);
    std::vector<double> magnitudes(frequencies.size());
    bandMagnitudes.multiply(filters, channel, n, rate, magnitudes);
    std::vector<double> phases(mode == kBankModeAnalogPhase ? frequencies.size() : 0);
    for (std::size_t i = channel; mode == kBankModeAnalogPhase && i < filters.size();
         i += kChannelCount) {
        if (filters[i].isBypassed()) continue;
        const AnalogSections sections = prototypeOf(filters[i]);
        for (std::size_t k = 0; k < frequencies.size(); ++k) {
            phases[k] += analogPhase(filters[i].getOrder(), sections.data(), frequencies[k]);
        }
    }

    Spectrum spectrum(magnitudes.begin(), magnitudes.end());
    if (mode == kBankModeAnalogPhase) {
        std::ranges::transform(magnitudes, phases, spectrum.begin(), [](double size, double phase) {
            return size * std::polar(1.0, phase);
        });
    }
    double* const taps = asDoubles(spectrum);
    spectrumToKernel(taps, n, engine);
    // Only the magnitude of the taps' spectrum counts here, so the delay of n / 2 from
    // spectrumToKernel() disappears.
    if (mode == kBankModeMinimumPhase) makeMinimumPhase(taps, n);
    engine.loadKernel(taps);
}

void designCorrectionKernel(std::span<const CorvasseEQ> filters, PartitionedConvolver& engine,
                            int n, float rate, int channel) {
    const std::vector<float> frequencies = binFrequencies(n, rate);
    Spectrum spectrum(n / 2 + 1, 1.0 / n);
    for (std::size_t i = channel; i < filters.size(); i += kChannelCount) {
        const AnalogSections sections = prototypeOf(filters[i]);
        // DC is left as it is: there a high-pass is 0/0.
        for (std::size_t k = 1; k < frequencies.size(); ++k) {
            const float hz = frequencies[k];
            const double wanted = analogMagnitude(filters[i].getOrder(), sections.data(), hz);
            const double actual = filters[i].magnitudeAt(hz);
            const double ratio =
                std::max(wanted, kCorrectionFloor) / std::max(actual, kCorrectionFloor);
            // With 1 wanted and 0.001 actual, the ratio of 1000 is held at 100; with both below
            // the floor it is 1. The limit holds per band, so several bands together may exceed
            // it.
            spectrum[k] *= std::min(ratio, kLargestCorrection);
        }
    }

    double* const taps = asDoubles(spectrum);
    spectrumToKernel(taps, n, engine);
    makeMinimumPhase(taps, n);
    // With 64 taps the window peaks at 31.5, half a tap before time zero at tap 32. There its
    // value is about 0.99855, the 0.0126 dB that this gain restores.
    for (double& tap : std::span(taps, n)) tap *= decibelsToGain(kShortWindowLoss);
    engine.loadKernel(taps);
}

void spectrumToKernel(double* spectrum, int n, const PartitionedConvolver& engine) {
    // The upper half mirrors the lower, which makes the response real.
    mirroredFftForward(n, spectrum, engine.getTables());
    // The transform leaves time zero at tap 0 and negative times in the upper half. With n = 8,
    // taps 0 to 3 trade places with 4 to 7, which brings zero to tap 4. Windowing first would all
    // but erase the main tap.
    std::swap_ranges(spectrum, spectrum + n / 2, spectrum + n / 2);
    applyKaiserWindow(spectrum, n, kKaiserBeta);
}

// The transform of the log magnitude is the cepstrum. Folding its second half onto the first keeps
// the magnitude and gives the phase of the response that rises earliest.
void makeMinimumPhase(double* taps, int n) {
    // The transform has at least twice n points, which lessens the wrapping of the cepstrum onto
    // itself. With n = 64 it has 128 points, or 256 doubles.
    const int half = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(n, 1))));
    const int doubles = 4 * half;
    const double scale = 1.0 / (2 * half);
    const FftTables tables(doubles);
    Spectrum points(2 * half);
    std::copy_n(taps, n, points.begin());

    complexFftBackward(doubles, asDoubles(points), tables);
    for (auto& point : points) point = std::max(std::log(std::abs(point)), kLowestLogMagnitude);
    complexFftForward(doubles, asDoubles(points), tables);

    for (int j = 0; j <= half; ++j) {
        // The log magnitude of real taps is even, so points j and 2 * half - j are equal, and
        // doubling one stands for both. Points 0 and half are their own mirrors and count once.
        // The scale undoes the first pair of transforms.
        points[j] = points[j].real() * (j == 0 || j == half ? scale : 2.0 * scale);
    }
    std::fill(points.begin() + half + 1, points.end(), 0.0);

    complexFftBackward(doubles, asDoubles(points), tables);
    for (auto& point : points) point = std::exp(point);
    complexFftForward(doubles, asDoubles(points), tables);
    // The scale undoes the second pair of transforms; what lies beyond the first n points is
    // dropped.
    for (int j = 0; j < n; ++j) taps[j] = points[j].real() * scale;
}

}  // namespace fenwix
