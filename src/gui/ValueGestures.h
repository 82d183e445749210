#pragma once

#include "vstgui/CControl.h"

namespace fenwix {

// What the value controls have in common, so that they all feel alike under the hand.

/// A drag of this many pixels spans a control's whole range.
constexpr float kDragPixelsPerRange = 400;

/// How many times finer a drag is with the right button or Shift, and the wheel with Shift.
constexpr float kFineDivisor = 10;

constexpr bool isFineDrag(int buttons) {
    return (buttons & (kRButton | kShift)) != 0;
}

/// Moves the control to `candidate`, limited to its range, and tells its listener if that is a
/// change. The caller has opened the edit.
void moveValue(CControl& control, float candidate);

/// The wheel rule: a notch is a hundredth of the control's wheel increment, and is an edit of its
/// own unless one is open. False when the turn is not meant for this control.
bool turnWheel(CControl& control, CPoint where, float distance, int buttons);

/// Tells the control's listener a value under another tag. The listener is handed a stand-in, so
/// that the control's own value, tag and open edit stay as they are.
void reportUnderTag(const CControl& control, int tag, float value);

/// Tells the editor which band's control the pointer is on, so that the graph can light that band.
struct BandHover {
    void reportEntered(const CControl& control) const;
    void reportExited(const CControl& control) const;

    /// 0 for a control that reports nothing.
    int notifyTag = 0;
    int band = 0;
};

}  // namespace fenwix
