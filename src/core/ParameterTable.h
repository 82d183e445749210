#pragma once

#include <array>

#include "core/ParameterIds.h"
#include "core/ValueCurve.h"

namespace fenwix {

/// One automatable parameter: what it is, and where it stands.
struct ParameterRecord {
    static constexpr int kTextCapacity = 32;

    char name[kTextCapacity];
    char label[kTextCapacity];  ///< The unit, or the choices of a stepped parameter.
    float value;                ///< The real value, within [min, max].
    float min;
    float max;
    ValueCurve curve;
    float normalised;  ///< As it was last set: finite, but not clamped.

    float toReal(float x) const { return curveToReal(curve, x, min, max); }
    float toNormalised(float real) const { return curveToNormalised(curve, real, min, max); }
};

using ParameterTable = std::array<ParameterRecord, kNumParams>;

/// Every parameter at its default, in index order.
extern const ParameterTable gDefaultParameterTable;

/// The word that follows the band's number in the names of a band's parameter: "Frequency".
const char* bandFieldWord(int field);

}  // namespace fenwix
