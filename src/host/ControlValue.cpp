/*
 * Maps values linearly onto the signed 32-bit range of a host control and back. The parameter
 * functions wrap that mapping and rescale five-step parameters, so their two factors must undo
 * each other.
 */
#include "host/ControlValue.h"

#include <algorithm>
#include <cmath>

#include "core/PlugBase.h"

namespace fenwix {
namespace {

constexpr double kSpan = 4294967295.0;
constexpr double kHalfSpan = 2147483648.0;

constexpr int kSpreadStepCount = 5;
constexpr float kSpreadTowardsHost = 1.25f;
constexpr float kSpreadFromHost = 0.8f;

bool isSpread(const PlugBase& effect, int index) {
    return effect.getParameterStepCount(index) == kSpreadStepCount;
}

}  // namespace

std::int32_t floatToControlValue(float value, float lo, float hi) {
    const float clamped = std::clamp(value, std::min(lo, hi), std::max(lo, hi));
    const float quotient = (clamped - lo) / (hi - lo);
    // Equal ends divide 0 by 0; that NaN, like a NaN value, counts as fraction 0.
    const double fraction = std::isnan(quotient) ? 0.0 : quotient;
    // Fractions 0, 0.5 and 1 give -2147483648, 0 and 2147483647.
    return static_cast<std::int32_t>(std::floor(fraction * kSpan - kHalfSpan + 0.5));
}

float controlValueToFloat(std::int32_t value, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>((value + kHalfSpan) / kSpan);
}

std::int32_t parameterToControlValue(const PlugBase& effect, int index, float normalised) {
    // A position of 0.2 becomes 0.25, and 0.8 becomes 1.
    if (isSpread(effect, index)) normalised *= kSpreadTowardsHost;
    return normalisedToControlValue(normalised);
}

float controlValueToParameter(const PlugBase& effect, int index, std::int32_t value) {
    const float normalised = controlValueToNormalised(value);
    return isSpread(effect, index) ? normalised * kSpreadFromHost : normalised;
}

}  // namespace fenwix
