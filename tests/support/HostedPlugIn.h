#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "protools/hosting/PlugInInstance.h"
#include "win32/Clock.h"

namespace fenwix::test {

/// The module that this build made.
std::string plugInPath();

/// Stores preferences, given as a JSON object, for a module that is loaded afterwards.
void storePreferences(const std::string& json);

/// One buffer per channel.
using Audio = std::vector<std::vector<float>>;

inline constexpr double kHostedRate = 48000;

/// One sine wave in every channel, each with its own amplitude.
Audio sine(double hertz, const std::vector<double>& amplitudes, int frames);

/// The same white noise at every call, different in each channel.
Audio noise(int channels, int frames);

/// The amplitude of a multiple of 10 Hz in the last tenth of a second.
double amplitudeAt(const std::vector<float>& samples, double hertz);

/// Everything that an instance has told its host.
struct HostLog : protools::PlugInObserver {
    enum Kind { Touch, Change, Release };

    struct Report {
        Kind kind;
        int control;
        std::int32_t value;
    };

    void controlTouched(int control) override { reports.push_back({Touch, control, 0}); }
    void controlChanged(int control, std::int32_t value) override;
    void controlReleased(int control) override { reports.push_back({Release, control, 0}); }
    void tokenReceived(const SDSToken& token) override { tokens.push_back(token); }

    std::vector<Report> reportsOf(int control) const;

    /// Touches less releases.
    int openGestures() const;

    std::vector<Report> reports;
    std::vector<SDSToken> tokens;

    /// Runs at each change, from inside the plug-in.
    std::function<void(int control, std::int32_t value)> onChange;
};

/// The built module with one instance of it, on a frozen clock. Controls go by their names and
/// values by their own units.
struct HostedPlugIn {
    explicit HostedPlugIn(const char (&type)[5] = "RTST", double sampleRate = kHostedRate);

    int control(std::string_view name) const { return instance.findControl(name).value(); }
    void set(std::string_view name, double real);
    double get(std::string_view name) const;

    /// Switches a band, counted from 1, on as a peak.
    void addPeak(int band, double hertz, double decibels);

    std::string bank() const { return instance.chunk(instance.stateChunkID()); }
    void loadBank(std::string_view bytes) { instance.setChunk(instance.stateChunkID(), bytes); }

    /// Brings the settings into force and answers the latency.
    int settle();

    /// Renders in place.
    Audio render(Audio audio, int blockFrames = 512);

    /// The steady amplitude, in each channel, of a sine that goes in with `amplitudes`.
    std::vector<double> respond(double hertz, const std::vector<double>& amplitudes);

    /// The gain in dB of the first channel, with the same sine in all.
    double gainAt(double hertz);

    win32::FrozenClock clock;
    HostLog host;
    protools::PlugInLibrary library{plugInPath()};
    protools::PlugInInstance instance;
};

}  // namespace fenwix::test
