/*
 * Opens and closes the equaliser's window and keeps its controls level with the effect and with
 * the settings that outlast the window. Once open() has built the controls from the layout,
 * setParameter() carries values to them, and show() sends flags and menu entries down the same
 * path. Text typed by the user goes the other way, into the effect as an automated change. The
 * pointers in views hold only from findViews() until close(), so code that may run without a
 * window tests them first.
 */
#include "editor/PlugEd.h"

#include "core/Plug.h"
#include "editor/EQGraph.h"
#include "editor/TypedValue.h"
#include "gui/MenuEntries.h"
#include "gui/nVU.h"
#include "vstgui/COptionMenu.h"
#include "vstgui/CTextEdit.h"

namespace fenwix {
namespace {

constexpr int kNoSelectedBand = -1;

}  // namespace

PlugEd::PlugEd(Plug& effect) : VGEditor(&effect), plug(effect) {}

PlugEd::~PlugEd() {
    // Closing may still deliver a release to a control, whose command needs this object whole.
    PlugEd::close();
}

bool PlugEd::open(void* parentWindow) {
    openFromXml(parentWindow, "ui");
    layoutAndSync();
    return true;
}

void PlugEd::close() {
    // Gestures end while the graph still exists. The pointers are cleared before the base class
    // closes the window, so nothing called during that can reach a dying control through views.
    if (views.eqGraph) views.eqGraph->endGestures();
    views = {};
    VGEditor::close();
}

void PlugEd::setParameter(int index, float value) {
    // From another thread only a note is taken; the next idle comes back here with the value.
    if (!onEditorThread()) return VGEditor::setParameter(index, value);

    VGEditor::setParameter(index, value);
    // The process menu has a tag of its own, so a change of mode is passed on to it, as a real
    // value.
    if (index == kMode) setParameter(kGUIProcessMode, plug.getParameterReal(kMode));
    if (index == kOpMode) {
        stereoMode.follow(static_cast<int>(plug.getParameterReal(kOpMode)));
        showStereoMode();
    }
    graphSyncPending = true;
}

void PlugEd::programChanged(int program) {
    // The idle follows a change made on another thread.
    if (isProgram(program) && onEditorThread()) show(kGUIPresetMenu, program);
}

void PlugEd::getParameterDisplay(int index, char* text, bool asNote) {
    plug.getParameterText(index, text, asNote);
}

// A note that cannot be read leaves the parameter alone and returns false. Other text that holds
// no number restores the parameter's default and returns true.
bool PlugEd::setParameterFromText(int index, const char* text, bool asNote) {
    // Only frequencies are ever shown as notes. Anywhere else "3 dB" would pass for a very low D.
    if (asNote && fieldOfParameter(index) == kFieldFrequency) {
        const std::optional<float> hertz = parseNote(text);
        if (hertz) plug.setParameterAutomated(index, plug.realToNormalised(index, *hertz));
        return hertz.has_value();
    }

    const std::optional<float> real = parseNumber(text);
    plug.setParameterAutomated(
        index, real ? plug.realToNormalised(index, *real) : plug.getParameterDefault(index));
    return true;
}

void PlugEd::getTagAtPoint(int x, int y, int* tag) {
    VGEditor::getTagAtPoint(x, y, tag);
    if (*tag == kGUIEQGraph && views.eqGraph) *tag = views.eqGraph->getParameterAtPoint(x, y);
}

void PlugEd::invalidateFrame() {
    if (CFrame* frame = getFrame()) frame->invalid();
}

void PlugEd::findViews() {
    views = {
        .eqGraph = dynamic_cast<EQGraph*>(controlWithTag(kGUIEQGraph)),
        .presetMenu = dynamic_cast<COptionMenu*>(controlWithTag(kGUIPresetMenu)),
        .stereoMenu = dynamic_cast<COptionMenu*>(controlWithTag(kGUIStereoMode)),
        .meterReadout = dynamic_cast<CTextEdit*>(controlWithTag(kGUIMeterReadout)),
        .vuMeter = dynamic_cast<nVU*>(controlWithTag(kGUIVU)),
    };
    if (views.presetMenu) views.presetMenu->setTransparency(true);
    // "Solo" is ticked beside the view, not instead of it.
    if (views.stereoMenu) views.stereoMenu->setStyle(kMultipleCheckStyle);
}

// Needs findViews() to have run, since the preset menu and the graph are reached through views.
void PlugEd::syncControls() {
    fillPresetMenu(views.presetMenu, plug);
    for (CControl* control : controls()) {
        control->setDefaultValue(plug.getParameterDefault(control->getTag()));
    }
    // The process and stereo menus follow their parameters.
    for (int index = 0; index < kNumParams; ++index) setParameter(index, plug.getParameter(index));

    // These setters get back the value they already hold; the call is made to pass it on to the
    // newly built graph and controls.
    setAnalyserOn(analyserOn);
    setMinRange(minRange);
    show(kGUIMeterPrePost, prePost);
    show(kGUIPresetMenu, plug.getProgram());
    show(kGUIABMenu, plug.getABSlot());
    show(kGUISelectedBand, kNoSelectedBand);
    show(kGUIConsole, requestedLayout.consoleShown());
    show(kGUISize, requestedLayout.sizeIndex());
    show(kGUISetup, setupShown);
    show(kGUIPresetPage, presetPageShown);
}

void PlugEd::showStereoMode() {
    show(kGUIStereoMode, stereoMode.channelView);
    if (views.eqGraph) views.eqGraph->setChannelView(stereoMode.channelView);
    // The view's entry is ticked first and Solo after it, so that Solo's tick follows soloOn
    // whichever view is chosen.
    if (views.stereoMenu) {
        views.stereoMenu->checkEntryAlone(stereoMode.channelView);
        views.stereoMenu->checkEntry(StereoMode::kSolo, stereoMode.soloOn);
    }
}

void PlugEd::setAnalyserOn(bool on) {
    analyserOn = on;
    show(kGUIAnalyser, on);
    if (views.eqGraph) {
        views.eqGraph->setAnalyserOn(on);
        views.eqGraph->setDirty(true);
    }
}

void PlugEd::setMeterPrePost(bool pre) {
    prePost = pre;
    show(kGUIMeterPrePost, pre);
    plug.setMeterPrePost(pre);
}

void PlugEd::setMinRange(int index) {
    minRange = index;
    show(kGUIMinRange, index);
    if (views.eqGraph) views.eqGraph->setMinRange(index);
}

}  // namespace fenwix
