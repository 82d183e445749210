#include "vstgui/CKickButton.h"

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int tag,
                         CBitmap* background, CPoint offset)
    : CKickButton(size, listener, tag, size.height(), background, offset) {}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int tag,
                         int heightOfOneImage, CBitmap* background, CPoint offset)
    : CControl(size, listener, tag, background), IMultiBitmapControl(2, heightOfOneImage, offset) {}

bool CKickButton::isTypeOf(std::string_view className) const {
    return className == "CKickButton" || CControl::isTypeOf(className);
}

void CKickButton::draw(CDrawContext* context) {
    // The listener may set the value while the button is held, which must not make it pop up.
    drawImage(context, *this, isEditing() || value != 0 ? 1 : 0);
}

CMouseEventResult CKickButton::onMouseDown(CPoint /*where*/, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    beginEdit();
    report(1);
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    if (!isEditing()) return kMouseEventNotHandled;
    report(0);
    endEdit();
    return kMouseEventHandled;
}

void CKickButton::report(float newValue) {
    setValue(newValue);
    // A quick click is over before the next idle, and should be seen all the same.
    invalid();
    notifyListener();
}
