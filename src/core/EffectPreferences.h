#pragma once

#include <optional>

namespace fenwix {

class SettingsStore;

/// The preferences that act on the effect rather than on its editor.
struct EffectPreferences {
    enum class AnalyserTap { BeforeFilters, AfterFilters, WithMeter };

    static EffectPreferences read(const SettingsStore& store);

    bool simpleNumbers = false;
    int linearPhaseRebuildRate = 10;  ///< Rebuilds a second, at most.

    AnalyserTap analyserTap = AnalyserTap::AfterFilters;
    double clipThreshold = 1.0;  ///< Linear.
    int meterType = 0;           ///< A MeterType.

    /// What an auto-listened band is heard with in place of its own gain, in dB, and its own Q.
    std::optional<float> listenGain;
    std::optional<float> listenQ;
    bool listenIgnoresQ = false;

    bool soloMute = false;
    bool abAutomation = true;
};

}  // namespace fenwix
