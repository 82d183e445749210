#pragma once

namespace fenwix {

/// How a parameter's normalised value, 0 to 1, maps to its real value in its own units.
enum ValueCurve : int {
    kCurveLinear,
    kCurveLog,  ///< Equal distances are equal ratios; the minimum must be positive.
    kCurveSquare,
    kCurveCube,
    kCurveStepped,    ///< Whole numbers.
    kCurveStepped6,   ///< Multiples of 6.
    kCurveSwitch,     ///< Reaches its maximum only at exactly 1.
    kCurveStepped12,  ///< Multiples of 12.
    kCurveSCurve,     ///< Cubic, finest around the middle.
    kCurveOctave,     ///< The minimum, doubled a whole number of times.
};

/// The real value, within [min, max], of a normalised one, which is clamped to [0, 1] first.
float curveToReal(ValueCurve curve, float normalised, float min, float max);

/// The normalised value of a real one, which is clamped to [min, max] first. A step of a stepped
/// curve maps back to exactly that step.
float curveToNormalised(ValueCurve curve, float real, float min, float max);

/// The number of positions: 0 for a continuous curve and 1 for a switch.
int curveStepCount(ValueCurve curve, float min, float max);

/// The distance between two positions, in real units.
int curveStepSize(ValueCurve curve);

}  // namespace fenwix
