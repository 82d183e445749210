#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>

#include "protools/PlugInInterface.h"

/// One value of a process that the host shows and automates. Whatever its units, it travels as a
/// control value: the lowest 32-bit integer is the bottom of its range, the highest the top.
/// Control thread.
class CPluginControl {
public:
    static constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

    virtual ~CPluginControl() = default;

    FourCharCode GetID() const { return id; }
    ControlInfo GetInfo() const;

    /// Any thread: the host's automation and UI threads may both move a control.
    std::int32_t GetValue() const { return value.load(std::memory_order_relaxed); }
    void SetValue(std::int32_t newValue) { value.store(newValue, std::memory_order_relaxed); }
    std::int32_t GetDefaultValue() const { return defaultValue; }
    void SetDefaultValue(std::int32_t newDefault) { defaultValue = newDefault; }

    virtual bool IsDiscrete() const = 0;
    virtual int GetNumSteps() const = 0;

    /// Writes at most `maxLength` characters and a terminator.
    virtual void GetValueString(char* text, int maxLength, std::int32_t controlValue) const = 0;

    /// Between control values and the control's own units.
    virtual std::int32_t DoubleToControlValue(double real) const = 0;
    virtual double ControlValueToDouble(std::int32_t controlValue) const = 0;

protected:
    CPluginControl(FourCharCode id, std::string name, double minimum, double maximum,
                   bool automatable);

    double minimum;
    double maximum;

private:
    FourCharCode id;
    std::string name;
    bool automatable;
    std::atomic<std::int32_t> value = kBottom;
    std::int32_t defaultValue = kBottom;
};

/// A control that takes any value of its range, by default along a straight line.
class CPluginControl_Continuous : public CPluginControl {
public:
    CPluginControl_Continuous(FourCharCode id, std::string name, double minimum, double maximum,
                              double defaultReal, bool automatable);

    void SetRange(double newMinimum, double newMaximum);

    bool IsDiscrete() const override { return false; }
    std::int32_t DoubleToControlValue(double real) const override;
    double ControlValueToDouble(std::int32_t controlValue) const override;
};

/// A control with GetNumSteps positions, evenly spaced from the minimum to the maximum. Each
/// position owns an equal share of the control values.
class CPluginControl_Discrete : public CPluginControl {
public:
    /// `defaultIndex` counts whole units up from the minimum.
    CPluginControl_Discrete(FourCharCode id, std::string name, int minimum, int maximum,
                            int defaultIndex, bool automatable);

    bool IsDiscrete() const override { return true; }

    /// Takes the nearest position.
    std::int32_t DoubleToControlValue(double real) const override;
    double ControlValueToDouble(std::int32_t controlValue) const override;
};
