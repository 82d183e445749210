/*
 * Turns one NAME=VALUE text into a control change. The name is looked up in the plug-in, the
 * number is parsed and checked against the control's range, and only then is it converted and
 * stored. A check that fails throws a UsageError quoting the whole setting, before the control is
 * touched.
 */
#include "ControlSetting.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "UsageError.h"

namespace fenwix::app {
namespace {

/// A plug-in reports the ends of a range in single precision: 0.1 must count as within 0.1f.
constexpr double kRangeTolerance = 1e-6;

std::string_view trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

// from_chars takes no leading plus, so one is removed first, but "+-3" keeps its plus and fails.
// The whole text must be used up: "6 dB" gives nothing.
std::optional<double> parseNumber(std::string_view text) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end()) return std::nullopt;
    return number;
}

// The slack grows with the bound, so a bound of 0 gets none. NaN fails both comparisons and is
// refused.
bool isInRange(const ControlInfo& control, double real) {
    return real >= control.minimum - std::abs(control.minimum) * kRangeTolerance &&
           real <= control.maximum + std::abs(control.maximum) * kRangeTolerance;
}

std::string describeRange(const ControlInfo& control) {
    std::ostringstream text;
    text << control.name << " goes from " << control.minimum << " to " << control.maximum;
    if (control.isDiscrete) {
        // Eleven steps from 0 to 10 have ten gaps, hence 1 apiece.
        text << " in steps of " << (control.maximum - control.minimum) / (control.stepCount - 1);
    }
    return text.str();
}

}  // namespace

void applySetting(protools::PlugInInstance& plugIn, std::string_view setting) {
    const auto refusal = [&](const std::string& reason) {
        return UsageError("cannot set \"" + std::string(setting) + "\": " + reason);
    };

    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos) throw refusal("expected NAME=VALUE");
    const std::optional<int> index = plugIn.findControl(trimmed(setting.substr(0, equals)));
    if (!index) {
        throw refusal("there is no such control (names are like \"Gain\" or \"Band1 Frequency\")");
    }
    const std::optional<double> real = parseNumber(trimmed(setting.substr(equals + 1)));
    if (!real) throw refusal("the value is not a number");

    const ControlInfo control = plugIn.control(*index);
    if (!isInRange(control, *real)) throw refusal(describeRange(control));
    const std::int32_t value = plugIn.toValue(*index, *real);
    // Converting back shows whether the number sits exactly on a step; one that falls between
    // steps is refused, not rounded.
    if (control.isDiscrete && plugIn.toReal(*index, value) != *real) {
        throw refusal(describeRange(control));
    }
    plugIn.setValue(*index, value);
}

}  // namespace fenwix::app
