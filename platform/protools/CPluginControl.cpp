/*
 * Converts between a control's own units and 32-bit control values, by way of a fraction of the
 * range from 0 to 1. A continuous control uses that fraction as it is, while a discrete one snaps
 * it to a position. Each constructor turns its default into a control value and makes it the
 * current value too.
 */
#include "protools/CPluginControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The ends are widened to double first, because their difference, 2^32 - 1, overflows a 32-bit
// integer.
constexpr double kSpan = double{CPluginControl::kTop} - double{CPluginControl::kBottom};

/// A value that was stored with few digits may fall just short of its position's share.
constexpr double kPositionTolerance = 1e-5;

/// How far along a range a value lies, from 0 to 1; 0 for an empty range.
double fractionOf(double real, double minimum, double maximum) {
    // When all three numbers are equal, 0/0 gives NaN, which clamp would let through.
    const double fraction = (real - minimum) / (maximum - minimum);
    return std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}

double fractionOf(std::int32_t controlValue) {
    return fractionOf(controlValue, CPluginControl::kBottom, CPluginControl::kTop);
}

std::int32_t controlValueAt(double fraction) {
    // Fraction 0 gives kBottom and 1 gives kTop. For 0.5, 2147483647.5 rounds up to 2147483648,
    // and adding kBottom gives 0.
    return static_cast<std::int32_t>(std::round(fraction * kSpan) + CPluginControl::kBottom);
}

}  // namespace

CPluginControl::CPluginControl(FourCharCode id, std::string name, double minimum, double maximum,
                               bool automatable)
    : minimum(minimum), maximum(maximum), id(id), name(std::move(name)), automatable(automatable) {}

ControlInfo CPluginControl::GetInfo() const {
    return {.id = id,
            .name = name.c_str(),
            .isDiscrete = IsDiscrete(),
            .isAutomatable = automatable,
            .stepCount = GetNumSteps(),
            .minimum = minimum,
            .maximum = maximum,
            .defaultValue = defaultValue};
}

CPluginControl_Continuous::CPluginControl_Continuous(FourCharCode id, std::string name,
                                                     double minimum, double maximum,
                                                     double defaultReal, bool automatable)
    : CPluginControl(id, std::move(name), minimum, maximum, automatable) {
    SetDefaultValue(controlValueAt(fractionOf(defaultReal, minimum, maximum)));
    SetValue(GetDefaultValue());
}

// The stored control value stays put, so its meaning shifts: 0 reads as about 5 in a range of 0 to
// 10, and as about 10 once the range is 0 to 20.
void CPluginControl_Continuous::SetRange(double newMinimum, double newMaximum) {
    minimum = newMinimum;
    maximum = newMaximum;
}

std::int32_t CPluginControl_Continuous::DoubleToControlValue(double real) const {
    return controlValueAt(fractionOf(real, minimum, maximum));
}

double CPluginControl_Continuous::ControlValueToDouble(std::int32_t controlValue) const {
    return std::lerp(minimum, maximum, fractionOf(controlValue));
}

CPluginControl_Discrete::CPluginControl_Discrete(FourCharCode id, std::string name, int minimum,
                                                 int maximum, int defaultIndex, bool automatable)
    : CPluginControl(id, std::move(name), minimum, maximum, automatable) {
    // DoubleToControlValue is no use here: it calls GetNumSteps, which is still pure virtual while
    // this constructor runs.
    SetDefaultValue(controlValueAt(fractionOf(minimum + defaultIndex, minimum, maximum)));
    SetValue(GetDefaultValue());
}

std::int32_t CPluginControl_Discrete::DoubleToControlValue(double real) const {
    // At least 1, so that a control with a single position does not divide by zero.
    const int last = std::max(GetNumSteps() - 1, 1);
    // With three positions from 0 to 2, a real 1.2 gives 0.6 * 2 = 1.2, which rounds to position 1
    // and so to control value 0.
    const double position = std::round(fractionOf(real, minimum, maximum) * last);
    return controlValueAt(position / last);
}

double CPluginControl_Discrete::ControlValueToDouble(std::int32_t controlValue) const {
    const int last = std::max(GetNumSteps() - 1, 1);
    // With three positions, control value 0 lies about halfway: 0.5 * 3 = 1.5 is cut to position
    // 1. The very top gives 3, which the min below brings back to the last position, 2.
    const auto share = static_cast<int>(fractionOf(controlValue) * (last + 1) + kPositionTolerance);
    return minimum + std::min(share, last) * (maximum - minimum) / last;
}
