#include "editor/EditorPreferences.h"

#include <array>

#include "core/SettingsStore.h"

namespace fenwix {
namespace {

constexpr std::array kAnalyserDecays{0.0, 0.9, 0.99, 0.999};
constexpr std::array kRefreshRates{10, 20, 30, 50};

/// The hold mode lies above the two bits of the meter's scale, which stays digital.
constexpr std::array kMeterStyles{0 << 2, 1 << 2, 2 << 2, 3 << 2};

constexpr float kBroadWheelIncrement = 4.0f;
constexpr float kMediumWheelIncrement = 1.0f;
constexpr float kFineWheelIncrement = 0.1f;

/// Anybody can edit the registry, so only the two low bits of a stored choice count.
template <typename Value>
Value choose(const std::array<Value, 4>& choices, int stored) {
    return choices[stored & 3];
}

float wheelIncrementOf(int sensitivity) {
    switch (sensitivity) {
        case 0: return kBroadWheelIncrement;
        case 1: return kMediumWheelIncrement;
        default: return kFineWheelIncrement;
    }
}

}  // namespace

EditorPreferences EditorPreferences::read(const SettingsStore& store) {
    return {
        .graph = GraphPreferences::pack([&](const char* name) { return store.get(name); }),
        .analyserDecay = choose(kAnalyserDecays, store.get("Analyser Decay")),
        .refreshRate = choose(kRefreshRates, store.get("Refresh Rate")),
        .sliderLabelMode = store.get("Slider Labels"),
        .wheelIncrement = wheelIncrementOf(store.get("MouseWheel Sensitivity")),
        .hideMouse = store.get("Hide Mouse") != 0,
        .meterStyle = choose(kMeterStyles, store.get("Meter Peak/Hold")),
    };
}

}  // namespace fenwix
