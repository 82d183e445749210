/*
 * Keeps a control's value within its range and reports changes to the listener, bracketed by begin
 * and end calls to the frame. User input goes through editValue, which opens an edit if none is
 * open, and on to changeValue, which limits, stores, marks dirty and notifies.
 */
#include "vstgui/CControl.h"

#include "vstgui/CFrame.h"

namespace {

constexpr float kFineWheelFactor = 0.1f;

/// Unlike std::clamp this turns NaN into the lower limit.
float limit(float candidate, float lowest, float highest) {
    // Both comparisons are false for NaN, which therefore ends up as `lowest`.
    if (candidate > highest) return highest;
    return candidate >= lowest ? candidate : lowest;
}

}  // namespace

CControl::CControl(const CRect& size, CControlListener* listener, int tag, CBitmap* background)
    : CView(size), tag(tag), settings{listener} {
    CView::setBackground(background);
    CView::setDirty(false);
}

CControl::CControl(const CControl& other)
    : CView(other), value(other.value), tag(other.tag), settings(other.settings) {}

CControl::~CControl() {
    endEdit();
}

bool CControl::isTypeOf(std::string_view className) const {
    return className == "CControl" || CView::isTypeOf(className);
}

float CControl::limited(float candidate) const {
    return limit(candidate, getMin(), getMax());
}

float CControl::getFraction() const {
    const float range = getMax() - getMin();
    // An empty range answers 0 instead of dividing by zero.
    return range > 0 ? limit((value - getMin()) / range, 0, 1) : 0;
}

float CControl::valueAt(float fraction) const {
    return getMin() + fraction * (getMax() - getMin());
}

// When the value is already the default, the edit is still opened and closed, but the listener
// hears nothing.
bool CControl::checkDefaultValue(int buttons) {
    if (!(buttons & kLButton) || !(buttons & kControl)) return false;
    beginEdit();
    changeValue(getDefaultValue());
    endEdit();
    return true;
}

void CControl::beginEdit() {
    // If the tag changed from 3 to 5 during an edit, this ends 3 and then begins 5.
    if (editTag == getTag()) return;
    endEdit();
    editTag = getTag();
    if (CFrame* frame = getFrame()) frame->beginEdit(*editTag);
}

void CControl::endEdit() {
    // The tag is cleared before the frame is told, so a nested call finds nothing left to end.
    const std::optional<int> openTag = std::exchange(editTag, std::nullopt);
    if (CFrame* frame = getFrame(); frame && openTag) frame->endEdit(*openTag);
}

bool CControl::isDirty() const {
    return CView::isDirty() || value != oldValue;
}

void CControl::setDirty(bool isDirty) {
    CView::setDirty(isDirty);
    if (!isDirty) oldValue = value;
}

void CControl::removed() {
    endEdit();
    CView::removed();
}

void CControl::notifyListener() {
    if (CControlListener* listener = getListener()) listener->valueChanged(this);
}

void CControl::changeValue(float newValue) {
    newValue = limited(newValue);
    // Compared after limiting: at a maximum of 1, asking for 1.2 when the value is 1 reports
    // nothing.
    if (newValue == value) return;
    setValue(newValue);
    setDirty();
    notifyListener();
}

void CControl::editValue(float newValue) {
    if (limited(newValue) == value) return;
    // An edit that was already open, such as one around a whole drag, stays open for its owner to
    // end.
    const bool wasEditing = isEditing();
    beginEdit();
    changeValue(newValue);
    if (!wasEditing) endEdit();
}

bool CControl::stepByWheel(float distance, int buttons) {
    if (!getMouseEnabled()) return false;
    editValue(value + distance * getWheelInc() * (buttons & kShift ? kFineWheelFactor : 1));
    return true;
}
