/*
 * Presents one effect parameter to the host as a plug-in control, continuous or stepped. Values
 * pass between the host's 32-bit control value, the effect's normalised 0 to 1 and its real units.
 * Both classes keep a reference to the effect and ask it for conversions, defaults and text, so
 * the control follows the effect's own curve.
 */
#include "host/CPBControl.h"

#include "core/PlugBase.h"
#include "core/Text.h"
#include "host/ControlValue.h"

namespace fenwix {
namespace {

constexpr FourCharCode kFirstContinuousID = MakeCode(" ld ");
constexpr FourCharCode kFirstDiscreteID = MakeCode(" dd ");
constexpr int kContinuousSteps = 1000;
constexpr bool kAutomatable = true;

void startAtDefault(CPluginControl& control, const PlugBase& effect, int index) {
    control.SetDefaultValue(normalisedToControlValue(effect.getParameterDefault(index)));
    control.SetValue(control.GetDefaultValue());
}

// maxLength leaves out the terminating null: a limit of 8 lets copyText use 9 bytes. A negative
// limit must be refused before the cast to an unsigned size.
void writeValueText(const PlugBase& effect, int index, std::int32_t controlValue, char* text,
                    int maxLength) {
    if (maxLength < 0) return;
    char whole[kVstTextCapacity] = {};
    effect.formatParameterValue(index, controlValueToNormalised(controlValue), whole, false);
    copyText(text, static_cast<std::size_t>(maxLength) + 1, whole);
}

}  // namespace

CPBControl::CPBControl(int index, const PlugBase& effect, const char* name)
    : CPluginControl_Continuous(kFirstContinuousID + index, name, 0.0, 1.0, 0.0, kAutomatable),
      effect(effect),
      index(index) {
    // The base starts with a range of 0 to 1; the effect's real values at both ends of the
    // normalised scale replace it.
    SetRange(effect.normalisedToReal(index, 0.0f), effect.normalisedToReal(index, 1.0f));
    startAtDefault(*this, effect, index);
}

int CPBControl::GetNumSteps() const {
    return kContinuousSteps;
}

void CPBControl::GetValueString(char* text, int maxLength, std::int32_t controlValue) const {
    writeValueText(effect, index, controlValue, text, maxLength);
}

std::int32_t CPBControl::DoubleToControlValue(double real) const {
    return normalisedToControlValue(effect.realToNormalised(index, static_cast<float>(real)));
}

double CPBControl::ControlValueToDouble(std::int32_t controlValue) const {
    return effect.normalisedToReal(index, controlValueToNormalised(controlValue));
}

// The casts drop any fraction, so the limits are whole numbers in the effect's real units.
CPBControlDiscrete::CPBControlDiscrete(int index, const PlugBase& effect, const char* name)
    : CPluginControl_Discrete(
          kFirstDiscreteID + index, name, static_cast<int>(effect.normalisedToReal(index, 0.0f)),
          static_cast<int>(effect.normalisedToReal(index, 1.0f)), 0, kAutomatable),
      effect(effect),
      index(index) {
    startAtDefault(*this, effect, index);
}

int CPBControlDiscrete::GetNumSteps() const {
    // The effect counts a switch as one step; to the host it has two positions.
    const int steps = effect.getParameterStepCount(index);
    return steps == 1 ? 2 : steps;
}

void CPBControlDiscrete::GetValueString(char* text, int maxLength,
                                        std::int32_t controlValue) const {
    writeValueText(effect, index, controlValue, text, maxLength);
}

}  // namespace fenwix
