/*
 * Builds a window from an XML layout, lists the controls found in it and carries parameter values
 * between them and the effect. Registration walks the frame's view tree into two parallel lists,
 * one of controls and one of their tags, and the searches by tag run over those. A control's
 * change reaches the effect through valueChanged, and the effect's reaches the controls through
 * setParameter. Calls to setParameter from another thread leave just a flag, which idle later
 * turns into an update on the UI thread.
 */
#include "editor/VGEditor.h"

#include <algorithm>
#include <array>

#include "core/Resources.h"
#include "editor/TypedValue.h"
#include "gui/BitmapCache.h"
#include "gui/CGFrame.h"
#include "gui/CHighlightControl.h"
#include "gui/XmlReader.h"
#include "gui/iControl.h"
#include "vst/AudioEffect.h"

namespace fenwix {
namespace {

constexpr ERect kInitialRect{.top = 0, .left = 0, .bottom = 472, .right = 760};
constexpr std::array kHighlightColours{kBlackCColor, kRedCColor, kBlueCColor, kGreenCColor,
                                       kYellowCColor};
constexpr std::array kSelectionColours{kCyanCColor, kMagentaCColor};

/// The editors alive in this process, which share the bitmap cache.
int editorCount = 0;

// State -1 maps to the first colour. The second remainder brings negative results back into range:
// state 4 gives 5 % 5 = 0, black again, while state -2 gives -1, then 4, yellow.
CColor highlightColourOf(int state) {
    constexpr int kCount = kHighlightColours.size();
    return kHighlightColours[((state + 1) % kCount + kCount) % kCount];
}

}  // namespace

// The flags are sized here once, because a vector of atomics cannot be resized later. A parameter
// count that grew afterwards would have no flags for the new ones.
VGEditor::VGEditor(AudioEffect* effect)
    : AEffGUIEditor(effect), changedElsewhere(effect->getAeffect()->numParams) {
    rect = kInitialRect;
    ++editorCount;
}

VGEditor::~VGEditor() {
    // The views call their listener as they let go, and they draw from the cache.
    VGEditor::close();
    if (--editorCount == 0) freeBitmapCache();
}

void VGEditor::createFrame(void* parentWindow, iVSTFrameCallbackInterface* callback) {
    close();
    systemWindow = parentWindow;
    setKnobMode(kLinearMode);
    const CRect size(0, 0, rect.right, rect.bottom);
    setFrame(std::make_unique<CGFrame>(size, parentWindow, this, callback));
}

bool VGEditor::openFromXml(void* parentWindow, const char* resourceName) {
    createFrame(parentWindow, this);
    loadXmlResource(resourceName);
    return true;
}

void VGEditor::close() {
    // The base class drops the window first; after that the listed pointers lead nowhere, so the
    // lists must be emptied at once. The highlight map stays, for the next window.
    AEffGUIEditor::close();
    clearControls();
}

void VGEditor::loadXmlResource(const char* resourceName) {
    if (const auto text = loadResourceData(resourceName, "xml")) buildFromXml(*text);
}

void VGEditor::buildFromXml(std::string_view text) {
    if (text.empty()) return;
    createControls(xmlParse(text)->firstChild, getFrame(), getFrame(), this);
    // The hook comes before the registration so that views it adds are listed too. Registration
    // starts over from the whole frame, so a second layout keeps the controls of the first.
    controlsCreated();
    registerControls();
}

void VGEditor::registerControls() {
    clearControls();
    collectControls(dynamic_cast<const iCGinterface*>(getFrame()));
    reapplyHighlights();
}

void VGEditor::collectControls(const iCGinterface* container) {
    if (!container) return;
    // One view may play several of these roles: a page is both an iControl and a container.
    for (const std::unique_ptr<CView>& view : container->getFirstView()) {
        if (auto* control = dynamic_cast<CControl*>(view.get())) addControl(control);
        if (auto* face = dynamic_cast<iControl*>(view.get())) {
            // An iControl is listed through a wrapper, which gives it the CControl interface. The
            // wrappers live behind unique_ptr so that the pointers in controlList stay good while
            // wrapperList grows.
            addControl(wrapperList.emplace_back(std::make_unique<iControlWrapper>(*face)).get());
        }
        collectControls(dynamic_cast<const iCGinterface*>(view.get()));
    }
}

void VGEditor::addControl(CControl* control) {
    controlList.push_back(control);
    tagList.push_back(control->getTag());
}

void VGEditor::clearControls() {
    controlList.clear();
    tagList.clear();
    wrapperList.clear();
}

void VGEditor::rebuildTagList() {
    // Writes over the old tags in place, which works because addControl and clearControls keep
    // both lists equally long.
    std::ranges::transform(controlList, tagList.begin(), &CControl::getTag);
}

CControl* VGEditor::getControl(int index) const {
    if (!getFrame()) return nullptr;
    if (index >= 0 && index < getControlCount()) return controlList[index];
    // The index is not rebased: with 30 registered controls, index 30 asks for the frame's child
    // 30, not its first.
    return dynamic_cast<CControl*>(getFrame()->getView(index));
}

int VGEditor::getControlTag(int index) const {
    return index >= 0 && index < getControlCount() ? tagList[index] : -1;
}

int VGEditor::findControlWithTag(int tag, int after) const {
    const int count = getControlCount();
    // The clamp keeps the + 1 from overflowing and the start from going below zero. For 10
    // controls, any `after` above 10 starts at 11 and finds nothing.
    for (int index = std::clamp(after, kNoControl, count) + 1; index < count; ++index) {
        if (tagList[index] == tag) return index;
    }
    return kNoControl;
}

CControl* VGEditor::controlWithTag(int tag, int skipped) const {
    int index = findControlWithTag(tag);
    // Stops at a miss, since searching on from kNoControl would begin again at the first control.
    for (; skipped > 0 && index != kNoControl; --skipped) index = findControlWithTag(tag, index);
    return getControl(index);
}

float VGEditor::getValueByTag(int tag) const {
    const CControl* control = controlWithTag(tag);
    return control ? control->getValue() : -1.0f;
}

void VGEditor::forEachWithTag(int tag, const auto& action) {
    if (!getFrame()) return;
    for (int at = findControlWithTag(tag); at != kNoControl; at = findControlWithTag(tag, at)) {
        action(*controlList[at]);
    }
}

void VGEditor::setParameter(int index, float value) {
    if (!onEditorThread()) {
        // A GUI tag never comes from the host, which knows only the parameters.
        if (index < 0 || index >= static_cast<int>(changedElsewhere.size())) return;
        // The parameter's flag goes up before the common one. The other way round, the UI thread
        // could clear the common flag, find nothing, and leave this change unseen until the next
        // one.
        changedElsewhere[index] = true;
        anyChangedElsewhere = true;
        return;
    }
    forEachWithTag(index, [&](CControl& control) {
        control.setValue(value);
        control.setDirty(true);
    });
}

void VGEditor::takeUpChangesElsewhere() {
    // Clearing the common flag before the scan lets a change that arrives during it raise the flag
    // again for the next idle.
    if (!anyChangedElsewhere.exchange(false)) return;
    // The effect's value, not the one that was reported: the UI thread may have set a newer one
    // since, and shown it at once.
    for (int index = 0; index < static_cast<int>(changedElsewhere.size()); ++index) {
        if (changedElsewhere[index].exchange(false))
            setParameter(index, effect->getParameter(index));
    }
}

void VGEditor::idle() {
    takeUpChangesElsewhere();
    AEffGUIEditor::idle();
}

void VGEditor::valueChanged(CControl* control) {
    effect->setParameterAutomated(control->getTag(), control->getValue());
}

void VGEditor::getParameterDisplay(int index, char* text, bool /*asNote*/) {
    effect->getParameterDisplay(index, text);
}

float VGEditor::getParameterValue(int index) {
    return effect->getParameter(index);
}

void VGEditor::getParameterName(int index, char* text) {
    effect->getParameterName(index, text);
}

void VGEditor::getParameterLabel(int index, char* text) {
    effect->getParameterLabel(index, text);
}

bool VGEditor::setParameterFromText(int index, const char* text, bool /*asNote*/) {
    effect->setParameterAutomated(index, parseDecimal(text));
    return true;
}

int VGEditor::setControlHighlight(int tag, bool on, std::int16_t state) {
    if (on) {
        highlightMap[tag] = state;
    } else {
        highlightMap.erase(tag);
    }
    forEachWithTag(tag, [&](CControl& control) {
        if (auto* outlined = dynamic_cast<CHighlightControl*>(&control)) {
            outlined->setHighlight(on, highlightColourOf(state).packed());
            control.setDirty(true);
        }
    });
    return -1;
}

int VGEditor::setControlSelected(int tag, bool on, int which) {
    forEachWithTag(tag, [&](CControl& control) {
        if (auto* outlined = dynamic_cast<CHighlightControl*>(&control)) {
            outlined->setSelected(on, kSelectionColours[which & 1].packed());
            control.setDirty(true);
        }
    });
    return -1;
}

void VGEditor::reapplyHighlights() {
    // setControlHighlight writes to the map during this loop, but to a key that is already there,
    // so the iteration stays valid.
    for (const auto& [tag, state] : highlightMap) setControlHighlight(tag, true, state);
}

void VGEditor::getTagAtPoint(int x, int y, int* tag) {
    if (!getFrame()) return;
    if (const auto* control = dynamic_cast<CControl*>(getFrame()->getViewAt({x, y}, true))) {
        *tag = control->getTag();
    }
}

int VGEditor::frameEvent(int event, int value) {
    return frameCallback ? frameCallback->frameEvent(event, value) : 0;
}

bool VGEditor::onKeyDown(VstKeyCode& key) {
    return key.virt != kKeyTab && AEffGUIEditor::onKeyDown(key);
}

bool VGEditor::onKeyUp(VstKeyCode& key) {
    return key.virt != kKeyTab && AEffGUIEditor::onKeyUp(key);
}

}  // namespace fenwix
