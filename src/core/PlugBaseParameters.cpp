/*
 * Carries each parameter change into the live values, the current program and the current A/B
 * slot. setParameter is the way in: it stores the value, which also updates the DSP, and then
 * tells the editor. While stateLoading is set, storing skips the DSP, and loadState runs one
 * update at the end. The methods here call one another with the controls already held, so
 * holdControls has to nest on one thread.
 */
#include <cmath>
#include <string>
#include <utility>

#include "core/PlugBase.h"
#include "core/Text.h"
#include "core/ValueText.h"
#include "vst/AEffEditor.h"

namespace fenwix {

namespace {

std::string displayText(const ParameterRecord& parameter, float real) {
    switch (parameter.curve) {
        case kCurveStepped:
        case kCurveStepped6:
        // The cast drops the fraction, so a real value of 3.9 would read as 3.
        case kCurveStepped12: return std::to_string(static_cast<int>(real)) + " " + parameter.label;
        case kCurveSwitch: return real >= 0.5f ? "On" : "Off";
        default: return unitText(real, parameter.label);
    }
}

}  // namespace

void PlugBase::setParameter(int index, float value) {
    const auto held = holdControls();
    if (!std::isfinite(value)) return;

    if (abParameterIndex != -1 && index == abParameterIndex) {
        // The selector's stored value is just one more value of the state being loaded: it must
        // neither switch slots nor move the editor's selector.
        if (stateLoading) return storeParameter(index, value);

        // With slot 0 current, a real value of 1.0 switches to slot 1 and is not stored itself,
        // since the switch loads slot 1's own values. A value that names the current slot is
        // stored like any other.
        const int slot = static_cast<int>(normalisedToReal(index, value));
        if (slot != getABSlot()) return switchABSlot(slot);
    }
    storeParameter(index, value);
    tellEditor(index, value);
}

void PlugBase::setParameterAutomated(int index, float value) {
    const auto held = holdControls();
    // The host would turn it into some control value, and set the parameter to that.
    if (std::isfinite(value)) AudioEffectX::setParameterAutomated(index, value);
}

// Tells the host of the gesture directly, not through beginEdit and endEdit, so loading a program
// or stepping through the history adds no undo entries.
void PlugBase::setAsGesture(int index, float value) {
    callHost(kHostBeginEdit, index);
    setParameterAutomated(index, value);
    callHost(kHostEndEdit, index);
}

void PlugBase::storeParameter(int index, float value) {
    if (!isParameter(index)) return;

    params[index].normalised = value;
    params[index].value = params[index].toReal(value);
    // The program and the slot both follow the live value, so an edit needs no separate save.
    programs[currentProgram].values[index] = value;
    abSlots[currentABSlot].values[index] = value;
    if (stateLoading) return;

    // updateDSP can read changedParameter to limit its work to what this parameter affects. The
    // previous value is put back afterwards, so a nested store does not lose the outer one.
    const int outer = std::exchange(changedParameter, index);
    updateDSP(false);
    changedParameter = outer;
}

void PlugBase::tellEditor(int index, float value) {
    if (AEffEditor* view = getEditor()) view->setParameter(index, value);
}

// One hold spans the whole loop, so the copy cannot mix values from before and after a load.
ParameterValues PlugBase::currentValues() const {
    const auto held = holdControls();
    ParameterValues values{};
    for (int index = 0; index < kNumParams; ++index) values[index] = params[index].normalised;
    return values;
}

float PlugBase::getParameter(int index) const {
    const auto held = holdControls();
    return isParameter(index) ? params[index].normalised : 0.0f;
}

float PlugBase::getParameterDefault(int index) const {
    return isParameter(index) ? gDefaultParameterTable[index].normalised : 0.0f;
}

float PlugBase::getParameterReal(int index) const {
    const auto held = holdControls();
    return isParameter(index) ? params[index].value : 0.0f;
}

float PlugBase::realToNormalised(int index, float real) const {
    return isParameter(index) ? params[index].toNormalised(real) : 0.0f;
}

float PlugBase::normalisedToReal(int index, float normalised) const {
    return isParameter(index) ? params[index].toReal(normalised) : 0.0f;
}

int PlugBase::getParameterStepCount(int index) const {
    if (!isParameter(index)) return 0;
    return curveStepCount(params[index].curve, params[index].min, params[index].max);
}

int PlugBase::getParameterStepSize(int index) const {
    return isParameter(index) ? curveStepSize(params[index].curve) : 1;
}

// For an index that is no parameter, `text` is left as it was.
void PlugBase::getParameterName(int index, char* text) const {
    if (isParameter(index)) copyText(text, kVstTextCapacity, params[index].name);
}

void PlugBase::getParameterLabel(int index, char* text) const {
    if (isParameter(index)) copyText(text, kVstTextCapacity, params[index].label);
}

void PlugBase::getParameterDisplay(int index, char* text) const {
    getParameterText(index, text, false);
}

void PlugBase::getParameterText(int index, char* text, bool asNote) const {
    const auto held = holdControls();
    if (isParameter(index)) formatParameterValue(index, params[index].normalised, text, asNote);
}

// Takes the value as an argument, so it can also describe one that is not set. The note flag has
// no effect here.
void PlugBase::formatParameterValue(int index, float normalised, char* text, bool) const {
    if (!isParameter(index)) return;
    copyText(text, kVstTextCapacity,
             displayText(params[index], normalisedToReal(index, normalised)));
}

}  // namespace fenwix
