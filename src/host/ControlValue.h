#pragma once

// A host control holds a signed 32-bit integer, whose whole span stands for the control's range.

#include <cstdint>

namespace fenwix {

class PlugBase;

/// `value` is clamped into the range first; either end may be the larger.
std::int32_t floatToControlValue(float value, float lo, float hi);
float controlValueToFloat(std::int32_t value, float lo, float hi);

inline std::int32_t normalisedToControlValue(float normalised) {
    return floatToControlValue(normalised, 0.0f, 1.0f);
}

inline float controlValueToNormalised(std::int32_t value) {
    return controlValueToFloat(value, 0.0f, 1.0f);
}

/// The host counts its controls from 1.
constexpr int controlOfParameter(int index) {
    return index + 1;
}

constexpr int parameterOfControl(int controlIndex) {
    return controlIndex - 1;
}

/// A parameter's normalised value on its way to the host and back. The five positions of a
/// five-step parameter, which end at 0.8, are spread over the control's whole range.
std::int32_t parameterToControlValue(const PlugBase& effect, int index, float normalised);
float controlValueToParameter(const PlugBase& effect, int index, std::int32_t value);

}  // namespace fenwix
