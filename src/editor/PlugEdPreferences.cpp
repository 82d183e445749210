#include "core/Plug.h"
#include "core/SettingsStore.h"
#include "editor/EQGraph.h"
#include "editor/PlugEd.h"
#include "gui/CEQSlider.h"
#include "gui/nControlMouse.h"
#include "gui/nVU.h"

namespace fenwix {

void PlugEd::preferencesChanged() {
    preferences = EditorPreferences::read(*settingsStore());

    if (EQGraph* graph = views.eqGraph) {
        graph->setAnalyserDecay(preferences.analyserDecay);
        graph->setPrefs(preferences.graph.prefs);
        graph->setPrefs2(preferences.graph.prefs2);
        graph->setNeedsRebuild(true);
    }
    if (views.vuMeter) views.vuMeter->setStyle(preferences.meterStyle);
    for (CControl* control : controls()) applyPreferencesTo(*control);

    // The value texts are fetched again, since the number format may have changed.
    for (int index = 0; index < kNumParams; ++index) setParameter(index, plug.getParameter(index));
    invalidateFrame();
}

void PlugEd::applyPreferencesTo(CControl& control) const {
    // Our own controls take the wheel's increment in per cent, the toolkit's slider as it is.
    const bool isSlider = dynamic_cast<CSlider*>(&control) != nullptr;
    control.setWheelInc(isSlider ? preferences.wheelIncrement / 100 : preferences.wheelIncrement);

    if (auto* slider = dynamic_cast<CEQSlider*>(&control)) {
        slider->setLabelMode(preferences.sliderLabelMode);
    }
    if (auto* dragged = dynamic_cast<nControlMouse*>(&control)) {
        dragged->setHideMouse(preferences.hideMouse);
    }
}

}  // namespace fenwix
