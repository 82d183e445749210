#include "core/EffectPreferences.h"

#include "core/SettingsStore.h"

namespace fenwix {

namespace {

/// -0.1 dBFS.
constexpr double kCautiousClipThreshold = 0.988553;

constexpr float kListenBoost = 12.0f;
constexpr float kListenQ = 12.0f;

int rebuildRate(int choice) {
    if (choice == 0) return 10;
    return choice == 1 ? 20 : 40;
}

EffectPreferences::AnalyserTap chosenTap(int choice) {
    using enum EffectPreferences::AnalyserTap;
    if (choice == 0) return BeforeFilters;
    return choice == 2 ? WithMeter : AfterFilters;
}

}  // namespace

EffectPreferences EffectPreferences::read(const SettingsStore& store) {
    EffectPreferences result;
    result.simpleNumbers = store.get("Number format") != 0;
    result.linearPhaseRebuildRate = rebuildRate(store.get("FFT Update throttle"));

    // The setup panel does not offer these two: unless the registry names them, they read as
    // unknown, which feeds the analyser after the filters and selects the cautious threshold.
    result.analyserTap = chosenTap(store.get("Analyser Signal"));
    result.clipThreshold = store.get("Clip threshold") != 0 ? kCautiousClipThreshold : 1.0;

    result.meterType = store.get("Meter Type");
    if (const int choice = store.get("AutoListen Gain"); choice != 0) {
        result.listenGain = choice == 1 ? kListenBoost : 0.0f;
    }
    if (store.get("AutoListen Q") != 0) result.listenQ = kListenQ;
    result.listenIgnoresQ = store.get("AutoListen Ignores Q") != 0;
    result.soloMute = store.get("Solo Mode") == 1;
    result.abAutomation = store.get("A/B Automation") != 0;
    return result;
}

}  // namespace fenwix
