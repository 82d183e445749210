#include <windows.h>

#include <algorithm>
#include <utility>

#include "core/Plug.h"
#include "editor/EQGraph.h"
#include "editor/PlugEd.h"
#include "gui/nVU.h"
#include "vstgui/CTextEdit.h"

namespace fenwix {

void PlugEd::idle() {
    if (!getFrame()) return;
    if (requestedLayout != appliedLayout) {
        layoutAndSync();
        invalidateFrame();
    }
    if (!isTickDue()) return;

    takeUpChangesElsewhere();
    followSelection();
    slidePresetBox();
    tickGraph();
    tickMeter();
    VGEditor::idle();
}

bool PlugEd::isTickDue() {
    const std::uint64_t milliseconds = GetTickCount();
    const auto tick = static_cast<std::uint32_t>(milliseconds * preferences.refreshRate / 1000);
    return std::exchange(lastTick, tick) != tick;
}

void PlugEd::followSelection() {
    // When the host switches slots, the effect reports every parameter except the one that did it;
    // and a program loaded on another thread could not be shown then.
    const auto follow = [this](int tag, int selected) {
        const CControl* menu = controlWithTag(tag);
        if (menu && static_cast<int>(menu->getValue()) != selected) show(tag, selected);
    };
    follow(kGUIABMenu, plug.getABSlot());
    follow(kGUIPresetMenu, plug.getProgram());
}

void PlugEd::slidePresetBox() {
    constexpr int kPixelsPerTick = 10;
    const int presetBoxTarget = presetPageShown ? kPresetBoxShownY : kPresetBoxHiddenY;
    if (presetBoxY == presetBoxTarget) return;

    presetBoxY += std::clamp(presetBoxTarget - presetBoxY, -kPixelsPerTick, kPixelsPerTick);
    placePresetBox();
    if (views.eqGraph) views.eqGraph->setDirty(true);
}

void PlugEd::tickGraph() {
    EQGraph* graph = views.eqGraph;
    if (!graph) return;

    // A band that lies behind the setup page or the preset box must not answer to the pointer.
    constexpr CPoint kFarAway(-1000, -1000);
    const CPoint pointer = getFrame()->getCurrentMouseLocation();
    graph->trackTooltip(getFrame()->getViewAt(pointer, true) == graph ? pointer : kFarAway);
    if (analyserOn) graph->setDirty(true);
    if (std::exchange(graphSyncPending, false)) graph->setNeedsRebuild(true);
}

void PlugEd::tickMeter() {
    nVU* meter = views.vuMeter;
    if (!meter) return;

    meter->setLevels(plug.getMeterChannelCount(), plug.getMeterLevel(0), plug.getMeterLevel(1));
    if (views.meterReadout) views.meterReadout->setText(meter->getPeakText());
}

}  // namespace fenwix
