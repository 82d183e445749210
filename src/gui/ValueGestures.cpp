#include "gui/ValueGestures.h"

#include <cmath>

namespace fenwix {
namespace {

/// Wheel increments are in percent of the range.
constexpr float kWheelScale = 0.01f;

constexpr int kNoBand = -1;

/// A NaN, which a host may have stored, comes out as the minimum.
float limited(const CControl& control, float candidate) {
    return std::fmin(std::fmax(candidate, control.getMin()), control.getMax());
}

}  // namespace

void moveValue(CControl& control, float candidate) {
    const float newValue = limited(control, candidate);
    if (newValue == control.getValue()) return;

    control.setValue(newValue);
    if (CControlListener* listener = control.getListener()) listener->valueChanged(&control);
}

bool turnWheel(CControl& control, CPoint where, float distance, int buttons) {
    if (!control.getMouseEnabled() || !control.getViewSize().containsInclusive(where)) return false;

    const float notches = buttons & kShift ? distance / kFineDivisor : distance;
    const float candidate = control.getValue() + control.getWheelInc() * notches * kWheelScale;
    if (limited(control, candidate) == control.getValue()) return true;

    const bool isInDrag = control.isEditing();
    control.beginEdit();
    moveValue(control, candidate);
    if (!isInDrag) control.endEdit();
    return true;
}

void reportUnderTag(const CControl& control, int tag, float value) {
    CControlListener* listener = control.getListener();
    if (!listener) return;

    CControl standIn(control.getViewSize(), listener, tag);
    standIn.setValue(value);
    listener->valueChanged(&standIn);
}

void BandHover::reportEntered(const CControl& control) const {
    if (notifyTag != 0) reportUnderTag(control, notifyTag, static_cast<float>(band));
}

void BandHover::reportExited(const CControl& control) const {
    if (notifyTag != 0) reportUnderTag(control, notifyTag, kNoBand);
}

}  // namespace fenwix
