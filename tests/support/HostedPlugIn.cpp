/*
 * Loads the built plug-in, steers it by control names and real units, and measures what it does to
 * sound. To find a gain, it renders a sine, skips the onset and correlates the last tenth of a
 * second with the same frequency. Waiting is done on the frozen clock, so it takes simulated time
 * only. The log keeps what the instance reports to its host in order of arrival.
 */
#include "support/HostedPlugIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <iterator>
#include <numbers>
#include <random>

namespace fenwix::test {
namespace {

// A tenth of a second at 48000 Hz, which holds whole cycles of any multiple of 10 Hz. Other
// frequencies would leak into the measurement.
constexpr int kMeasuredFrames = 4800;

/// Enough for the longest kernel to fill.
constexpr int kOnsetFrames = 9600;

double phaseAt(double hertz, std::size_t frame) {
    return 2 * std::numbers::pi * hertz * static_cast<double>(frame) / kHostedRate;
}

}  // namespace

std::string plugInPath() {
    return FENWIX_PLUGIN_PATH;
}

void storePreferences(const std::string& json) {
    HKEY key = nullptr;
    // ASSERT_EQ returns from the function on failure, so nothing is written through a key that was
    // not opened; it also requires the function to return void.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Talmiron\\Fenwix", 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "globals", 0, REG_SZ, reinterpret_cast<const BYTE*>(json.c_str()),
                   static_cast<DWORD>(json.size() + 1));
    RegCloseKey(key);
}

Audio sine(double hertz, const std::vector<double>& amplitudes, int frames) {
    Audio audio;
    for (const double amplitude : amplitudes) {
        auto& channel = audio.emplace_back(frames);
        for (std::size_t i = 0; i < channel.size(); ++i) {
            channel[i] = static_cast<float>(amplitude * std::sin(phaseAt(hertz, i)));
        }
    }
    return audio;
}

Audio noise(int channels, int frames) {
    // The generator starts from its default seed at each call, which makes the noise repeatable.
    // It runs on from one channel to the next, which makes them differ.
    std::minstd_rand random;
    std::uniform_real_distribution<float> sample(-0.1f, 0.1f);
    Audio audio(channels, std::vector<float>(frames));
    for (auto& channel : audio) std::ranges::generate(channel, [&] { return sample(random); });
    return audio;
}

double amplitudeAt(const std::vector<float>& samples, double hertz) {
    std::complex<double> sum;
    // The buffer must hold at least kMeasuredFrames samples. The index counts from its start, but
    // the phase has no effect on the result, as only the magnitude is used.
    for (std::size_t i = samples.size() - kMeasuredFrames; i < samples.size(); ++i) {
        sum += double{samples[i]} * std::polar(1.0, phaseAt(hertz, i));
    }
    // A sine of amplitude 0.01 sums to a magnitude of 0.01 * 4800 / 2 = 24, and 2 * 24 / 4800
    // gives 0.01 again.
    return 2 * std::abs(sum) / kMeasuredFrames;
}

void HostLog::controlChanged(int control, std::int32_t value) {
    reports.push_back({Change, control, value});
    // The report is stored first, so the callback already finds it in the log.
    if (onChange) onChange(control, value);
}

std::vector<HostLog::Report> HostLog::reportsOf(int control) const {
    std::vector<Report> found;
    std::ranges::copy_if(reports, std::back_inserter(found),
                         [&](const Report& report) { return report.control == control; });
    return found;
}

int HostLog::openGestures() const {
    return static_cast<int>(std::ranges::count(reports, Touch, &Report::kind) -
                            std::ranges::count(reports, Release, &Report::kind));
}

// The type is four characters and a terminator. The instance is the last member, so it is
// destroyed before the library, host and clock that it uses.
HostedPlugIn::HostedPlugIn(const char (&type)[5], double sampleRate)
    : instance(library, MakeCode(type), sampleRate, &host) {}

void HostedPlugIn::set(std::string_view name, double real) {
    const int index = control(name);
    instance.setValue(index, instance.toValue(index, real));
}

double HostedPlugIn::get(std::string_view name) const {
    const int index = control(name);
    return instance.toReal(index, instance.value(index));
}

void HostedPlugIn::addPeak(int band, double hertz, double decibels) {
    // Band 1 gives names such as "Band1 Gain", which must match the plug-in's control names
    // exactly.
    const std::string prefix = "Band" + std::to_string(band);
    set(prefix + " State", 2);
    set(prefix + " Frequency", hertz);
    set(prefix + " Gain", decibels);
}

int HostedPlugIn::settle() {
    // The instance decides how long to wait, and this function lets that time pass on the frozen
    // clock.
    return instance.settle([this](std::chrono::milliseconds time) { clock.run(time); });
}

Audio HostedPlugIn::render(Audio audio, int blockFrames) {
    const int frames = static_cast<int>(audio.front().size());
    for (int done = 0; done < frames; done += blockFrames) {
        // With one channel, front and back are the same buffer, so both pointers agree.
        float* const buffers[] = {audio.front().data() + done, audio.back().data() + done};
        // The last block may be shorter: 1000 frames in blocks of 512 are rendered as 512 and 488.
        EXPECT_TRUE(instance.render(buffers, buffers, std::min(blockFrames, frames - done)));
    }
    return audio;
}

std::vector<double> HostedPlugIn::respond(double hertz, const std::vector<double>& amplitudes) {
    std::vector<double> heard;
    // The first 9600 frames let the kernel fill and are not measured, since amplitudeAt reads only
    // the last 4800.
    for (const auto& channel : render(sine(hertz, amplitudes, kOnsetFrames + kMeasuredFrames))) {
        heard.push_back(amplitudeAt(channel, hertz));
    }
    return heard;
}

double HostedPlugIn::gainAt(double hertz) {
    constexpr double kAmplitude = 0.01;
    const std::vector<double> amplitudes(instance.channelCount(), kAmplitude);
    // A sine that goes in at 0.01 and comes out at 0.02 gives 20 * log10(2), about 6 dB.
    return 20 * std::log10(respond(hertz, amplitudes).front() / kAmplitude);
}

}  // namespace fenwix::test
