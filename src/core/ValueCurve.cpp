#include "core/ValueCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fenwix {

namespace {

/// Lifts a step clear of its lower edge, which single precision, or the six decimals of a saved
/// state, may leave it just short of.
constexpr double kStepMargin = 0.00001;

double roundDownToMultiple(double whole, int size) {
    return whole - std::fmod(whole, size);
}

double applyCurve(ValueCurve curve, float x, float min, float max) {
    const double range = static_cast<double>(max) - min;
    const double linear = min + x * range;
    const double stepped = min + x * (range + 1.0);

    switch (curve) {
        case kCurveLinear: return linear;
        case kCurveLog: return static_cast<double>(min) * std::exp(x * std::log(max / min));
        case kCurveSquare: return min + range * (x * x);
        case kCurveCube: return min + range * (x * x * x);
        case kCurveStepped: return std::floor(stepped + kStepMargin);
        case kCurveStepped6: return roundDownToMultiple(std::floor(stepped + 0.5), 6);
        case kCurveSwitch: return std::floor(static_cast<float>(linear));
        case kCurveStepped12:
            return roundDownToMultiple(std::floor(static_cast<float>(stepped)), 12);
        case kCurveSCurve: return min + range * (std::pow(2.0 * x - 1.0, 3) / 2.0 + 0.5);
        case kCurveOctave: {
            const double octaves = static_cast<double>(x) * std::log(max / min) / std::numbers::ln2;
            return std::floor(min * std::exp2(std::floor(octaves)));
        }
    }
    return 0.0;
}

double invertCurve(ValueCurve curve, float real, float min, float max) {
    const double range = static_cast<double>(max) - min;
    const double offset = static_cast<double>(real) - min;

    switch (curve) {
        case kCurveLinear:
        case kCurveSwitch: return offset / range;
        case kCurveLog: return std::log(real / min) / std::log(max / min);
        case kCurveSquare: return std::sqrt(offset / range);
        case kCurveCube: return std::cbrt(offset / range);
        case kCurveStepped:
        case kCurveStepped6:
        case kCurveStepped12: return offset / (range + 1.0);
        case kCurveSCurve: return std::cbrt(2.0 * offset / range - 1.0) / 2.0 + 0.5;
        case kCurveOctave:
            // The middle of the octave's stretch is as far as can be from both its neighbours.
            return (std::round(std::log2(real / min)) + 0.5) / std::log2(max / min);
    }
    return 0.0;
}

}  // namespace

float curveToReal(ValueCurve curve, float normalised, float min, float max) {
    const float x = std::isnan(normalised) ? 0.0f : std::clamp(normalised, 0.0f, 1.0f);
    return std::clamp(static_cast<float>(applyCurve(curve, x, min, max)), min, max);
}

float curveToNormalised(ValueCurve curve, float real, float min, float max) {
    const double x = invertCurve(curve, std::clamp(real, min, max), min, max);
    return static_cast<float>(std::clamp(x, 0.0, 1.0));
}

int curveStepCount(ValueCurve curve, float min, float max) {
    if (curve < kCurveStepped) return 0;
    if (curve == kCurveSwitch) return 1;
    return static_cast<int>(max - min) / curveStepSize(curve) + 1;
}

int curveStepSize(ValueCurve curve) {
    if (curve == kCurveStepped12) return 12;
    return curve == kCurveStepped6 ? 6 : 1;
}

}  // namespace fenwix
