#include "gui/ValueGestures.h"

namespace fenwix {
namespace {

/// Wheel increments are in percent of the range.
constexpr float kWheelScale = 0.01f;

constexpr int kNoBand = -1;

}  // namespace

bool turnWheel(CControl& control, CPoint where, float distance, int buttons) {
    if (!control.getMouseEnabled() || !control.getViewSize().containsInclusive(where)) return false;

    const float notches = buttons & kShift ? distance / kFineDivisor : distance;
    control.editValue(control.getValue() + control.getWheelInc() * notches * kWheelScale);
    return true;
}

void reportUnderTag(CControl& control, int tag) {
    CControlListener* listener = control.getListener();
    if (!listener) return;

    const int ownTag = control.getTag();
    control.setTag(tag);
    listener->valueChanged(&control);
    control.setTag(ownTag);
}

void BandHover::reportEntered(CControl& control) const {
    report(control, band);
}

void BandHover::reportExited(CControl& control) const {
    report(control, kNoBand);
}

void BandHover::report(CControl& control, int bandUnderPointer) const {
    if (notifyTag == 0) return;

    // An override of setValue would take the band's number for a value of the parameter.
    const float ownValue = control.getValue();
    control.CControl::setValue(static_cast<float>(bandUnderPointer));
    reportUnderTag(control, notifyTag);
    control.CControl::setValue(ownValue);
}

}  // namespace fenwix
