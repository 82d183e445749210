#pragma once

#include "editor/EQGraphPrefs.h"

namespace fenwix {

class SettingsStore;

/// The user's preferences in the form that the editor's controls take them.
struct EditorPreferences {
    /// Any stored number gives a usable setting.
    static EditorPreferences read(const SettingsStore& store);

    GraphPreferences graph;

    /// The share of an analyser level that is left after one frame.
    double analyserDecay = 0.0;

    /// Idle ticks per second.
    int refreshRate = 30;

    /// For CEQSlider::setLabelMode.
    int sliderLabelMode = 1;

    /// How far one notch of the wheel moves a value, in per cent of its range.
    float wheelIncrement = 4.0f;

    bool hideMouse = false;

    /// For nVU::setStyle.
    int meterStyle = 0;
};

}  // namespace fenwix
