#pragma once

#include "protools/CPluginControl.h"

namespace fenwix {

class PlugBase;

/// The host's control for a continuous parameter. Range, curve, default and text are the effect's.
/// It may be used while the effect lives. Control thread.
class CPBControl : public CPluginControl_Continuous {
public:
    CPBControl(int index, const PlugBase& effect, const char* name);

    int GetNumSteps() const override;
    void GetValueString(char* text, int maxLength, std::int32_t controlValue) const override;
    std::int32_t DoubleToControlValue(double real) const override;
    double ControlValueToDouble(std::int32_t controlValue) const override;

private:
    const PlugBase& effect;
    int index;
};

/// The same for a stepped parameter or a switch.
class CPBControlDiscrete : public CPluginControl_Discrete {
public:
    CPBControlDiscrete(int index, const PlugBase& effect, const char* name);

    int GetNumSteps() const override;
    void GetValueString(char* text, int maxLength, std::int32_t controlValue) const override;

private:
    const PlugBase& effect;
    int index;
};

}  // namespace fenwix
