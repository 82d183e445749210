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

/// The wheel rule: a notch is a hundredth of the control's wheel increment, and is an edit of its
/// own unless one is open. False when the turn is not meant for this control.
bool turnWheel(CControl& control, CPoint where, float distance, int buttons);

/// Has the control's listener hear its value under another tag, which it bears for that one call.
void reportUnderTag(CControl& control, int tag);

/// Tells the editor which band's control the pointer is on, so that the graph can light that band.
struct BandHover {
    void reportEntered(CControl& control) const;
    void reportExited(CControl& control) const;

    /// 0 for a control that reports nothing.
    int notifyTag = 0;
    int band = 0;

private:
    void report(CControl& control, int bandUnderPointer) const;
};

}  // namespace fenwix
