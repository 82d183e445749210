/*
 * Turns the reports of the window's controls into actions. valueChanged() tries three routes in
 * order: a band's channel or type menu becomes a real value for its parameter, a tag in the
 * command table runs a handler, and anything else goes to the base class. Handlers either call the
 * effect or keep a setting of the view in a member, from which syncControls() restores it when the
 * window reopens. Size and console only alter requestedLayout, which the window takes up at a
 * later idle.
 */
#include <algorithm>

#include "core/Plug.h"
#include "editor/BankReports.h"
#include "editor/EQGraph.h"
#include "editor/PlugEd.h"
#include "editor/SetupWindow.h"
#include "gui/FileSelection.h"
#include "gui/MenuEntries.h"
#include "vst/VstFileSelect.h"
#include "vstgui/CKickButton.h"
#include "vstgui/CTextEdit.h"

namespace fenwix {
namespace {

constexpr const char* kBankExtension = "fnx";

/// Which of a control's reports run its command. A kick button reports 1 as it is pressed and 0 as
/// it is released.
enum class Trigger { Always, NonZero, One };

bool fires(Trigger trigger, float value) {
    if (trigger == Trigger::NonZero) return value != 0.0f;
    if (trigger == Trigger::One) return value == 1.0f;
    return true;
}

/// Every report of a two-state button is a toggle, but the release of a kick button is not.
bool isToggle(const CControl& button) {
    return !dynamic_cast<const CKickButton*>(&button) || button.getValue() == 1.0f;
}

int entryOf(const CControl& menu) {
    return static_cast<int>(menu.getValue());
}

/// The real value that an entry of a band's menu stands for, a little above the step so that
/// rounding cannot land on the one below. Nothing for a parameter that has no menu.
std::optional<float> bandMenuChoice(const CControl& menu) {
    // For the channels, entries 0, 1 and 2 give 3.01, 1.01 and 2.01. For the type, entry 3 gives
    // 4.5, halfway between two steps.
    switch (fieldOfParameter(menu.getTag())) {
        // The menu lists both channels first, and the parameter has them last.
        case kFieldChannels: return static_cast<float>((entryOf(menu) + 2) % 3) + 1.01f;
        case kFieldType: return menu.getValue() + 1.5f;
        default: return std::nullopt;
    }
}

}  // namespace

// Nested in PlugEd so that the table may name private handlers. A row without a trigger runs on
// every report.
struct PlugEd::Command {
    int tag;
    void (PlugEd::*run)(CControl& control);
    Trigger trigger = Trigger::Always;
};

// The search stops at the first match, so a second row for the same tag would never run. Null
// sends valueChanged() on to the base class.
const PlugEd::Command* PlugEd::findCommand(int tag) {
    static constexpr Command kCommands[] = {
        {kGUIPresetMenu, &PlugEd::chooseProgram},
        {kGUIPresetPrev, &PlugEd::previousProgram, Trigger::NonZero},
        {kGUIPresetNext, &PlugEd::nextProgram, Trigger::NonZero},
        {kGUIPresetName, &PlugEd::renameProgram},
        {kGUIABMenu, &PlugEd::chooseABSlot},
        {kGUIABMenuAlt, &PlugEd::returnToLastABSlot},
        {kGUICopyTo, &PlugEd::copyToABSlot},
        {kGUIUndo, &PlugEd::undo, Trigger::NonZero},
        {kGUIRedo, &PlugEd::redo, Trigger::NonZero},
        {kGUISave, &PlugEd::saveBankAs, Trigger::One},
        {kGUILoad, &PlugEd::loadBankFrom, Trigger::One},
        {kGUIProcessMode, &PlugEd::chooseProcessMode},
        {kGUIStereoMode, &PlugEd::chooseStereoMode},
        {kGUISize, &PlugEd::chooseSize},
        {kGUIMinRange, &PlugEd::chooseMinRange},
        {kGUIAnalyser, &PlugEd::switchAnalyser},
        {kGUIMeterPrePost, &PlugEd::switchMeterTap},
        {kGUIConsole, &PlugEd::toggleConsole},
        {kGUISetup, &PlugEd::toggleSetup},
        {kGUIPresetPage, &PlugEd::togglePresetBox},
        {kGUIAbout, &PlugEd::showCredits},
        {kGUISelectedBand, &PlugEd::selectBand},
        {kGUIPrefsChange, &PlugEd::applyPreferences},
        {kGUIClip, &PlugEd::resetClip},
    };
    const Command* found = std::ranges::find(kCommands, tag, &Command::tag);
    return found == std::end(kCommands) ? nullptr : found;
}

void PlugEd::valueChanged(CControl* control) {
    const int tag = control->getTag();
    if (const std::optional<float> real = bandMenuChoice(*control)) {
        plug.setParameterAutomated(tag, plug.realToNormalised(tag, *real));
    } else if (const Command* command = findCommand(tag)) {
        // A report that the trigger rejects ends here. The tag belongs to a command, so the report
        // must not go on to the base class.
        if (fires(command->trigger, control->getValue())) (this->*command->run)(*control);
    } else {
        VGEditor::valueChanged(control);
    }
}

void PlugEd::chooseProgram(CControl& menu) {
    plug.setProgram(entryOf(menu));
}

void PlugEd::previousProgram(CControl&) {
    // Stops at the first program instead of wrapping round, as nextProgram() stops at the last.
    if (plug.getProgram() > 0) plug.setProgram(plug.getProgram() - 1);
}

void PlugEd::nextProgram(CControl&) {
    if (plug.getProgram() < kNumPrograms - 1) plug.setProgram(plug.getProgram() + 1);
}

void PlugEd::renameProgram(CControl& title) {
    if (const auto* entry = dynamic_cast<const CTextEdit*>(&title)) {
        plug.setProgramName(entry->getText().c_str());
    }
    fillPresetMenu(views.presetMenu, plug);
}

void PlugEd::selectABSlot(int slot) {
    // Noted before the switch, so that returnToLastABSlot() alternates: from slot 0 with lastAB at
    // 1 it goes to 1 and notes 0, and the next call goes back. The slot is taken by value because
    // lastAB itself may be the argument.
    lastAB = plug.getABSlot();
    // Spreads the slots over 0 to 1. The cast comes before the division, as dividing whole numbers
    // would give 0 for every slot below the last.
    plug.setParameterAutomated(kABBank, static_cast<float>(slot) / (kNumABSlots - 1));
    show(kGUIABMenu, plug.getABSlot());
}

void PlugEd::chooseABSlot(CControl& menu) {
    selectABSlot(entryOf(menu));
}

void PlugEd::returnToLastABSlot(CControl&) {
    selectABSlot(lastAB);
}

void PlugEd::copyToABSlot(CControl& menu) {
    plug.copyToABSlot(entryOf(menu));
}

void PlugEd::undo(CControl&) {
    plug.undo();
}

void PlugEd::redo(CControl&) {
    plug.redo();
}

// Returns nothing if the user cancels or if the editor was destroyed while the dialog was up. The
// weak pointer lives on the stack, so it can be tested even when the members are gone. A caller
// that gets nothing must return without touching this object.
std::optional<std::string> PlugEd::askForBankFile(const char* title, const char* start, bool load) {
    const std::weak_ptr<void> editorLifetime = lifetime;
    char path[kVstPathCapacity] = "";
    const bool chosen = selectFile(start, path, getFrame(), load, title, kBankExtension) != 0;
    if (!chosen || editorLifetime.expired()) return std::nullopt;
    return path;
}

void PlugEd::saveBankAs(CControl&) {
    const auto path =
        askForBankFile("Choose destination filename", "~/Desktop/Fenwix bank.fnx", false);
    if (path) saveBankOrReport(plug, path->c_str());
}

void PlugEd::loadBankFrom(CControl&) {
    const auto path = askForBankFile("Select preset file", "~/Desktop", true);
    if (path) loadBankOrReport(plug, path->c_str());
}

void PlugEd::chooseProcessMode(CControl& menu) {
    plug.setParameterAutomated(kMode, menu.getValue());
}

void PlugEd::chooseStereoMode(CControl& menu) {
    // The menu, the graph and the parameter are all set from the state that results, not from the
    // entry itself, since Solo is an entry beside the views.
    stereoMode.choose(entryOf(menu));
    showStereoMode();
    const auto output = static_cast<float>(stereoMode.output());
    plug.setParameterAutomated(kOpMode, plug.realToNormalised(kOpMode, output));
}

void PlugEd::chooseSize(CControl& menu) {
    // An index that names no size leaves the request as it was.
    requestedLayout = requestedLayout.withSize(entryOf(menu));
}

void PlugEd::chooseMinRange(CControl& menu) {
    setMinRange(entryOf(menu));
}

void PlugEd::switchAnalyser(CControl& button) {
    if (views.eqGraph) setAnalyserOn(button.getValue() != 0.0f);
}

void PlugEd::switchMeterTap(CControl& button) {
    setMeterPrePost(button.getValue() != 0.0f);
}

void PlugEd::toggleConsole(CControl& button) {
    if (!isToggle(button)) return;
    // The stored flag is flipped, not copied from the button, because a kick button reports 1 on
    // every press.
    requestedLayout = requestedLayout.withConsole(!requestedLayout.consoleShown());
    show(kGUIConsole, requestedLayout.consoleShown());
    invalidateFrame();
}

void PlugEd::toggleSetup(CControl& button) {
    if (isToggle(button)) setupShown = !setupShown;
    // On its release too, so that the button is lit exactly while the page shows.
    show(kGUISetup, setupShown);
    invalidateFrame();
}

void PlugEd::togglePresetBox(CControl& button) {
    if (!isToggle(button)) return;
    presetPageShown = !presetPageShown;
    show(kGUIPresetPage, presetPageShown);
    invalidateFrame();
}

void PlugEd::showCredits(CControl&) {
    // The panel is found under the tag that also runs applyPreferences(). The page is shown and
    // not toggled, so one that is already open stays open.
    auto* panel = dynamic_cast<SetupWindow*>(controlWithTag(kGUIPrefsChange));
    if (!panel) return;
    panel->setPage(SetupWindow::kLastPage);
    setupShown = true;
    show(kGUISetup, setupShown);
    invalidateFrame();
}

void PlugEd::selectBand(CControl& reporter) {
    if (views.eqGraph) views.eqGraph->setSelectedBand(entryOf(reporter));
    plug.setParameterAutomated(kGUISelectedBand, reporter.getValue());
}

void PlugEd::applyPreferences(CControl&) {
    plug.applyPreferences();
}

void PlugEd::resetClip(CControl&) {
    // Clearing the control alone would leave the flag set in the effect.
    plug.setClipFlag(false);
    show(kGUIClip, false);
}

}  // namespace fenwix
