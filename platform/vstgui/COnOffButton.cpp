#include "vstgui/COnOffButton.h"

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, int tag,
                           CBitmap* background, int style)
    : CControl(size, listener, tag, background), sideBySide((style & kHorizontal) != 0) {}

void COnOffButton::draw(CDrawContext* context) {
    if (const CBitmap* images = getBackground()) {
        const CPoint middle = images->getBounds().centre();
        const CPoint onImage = sideBySide ? CPoint(middle.x, 0) : CPoint(0, middle.y);
        images->draw(context, getViewSize(), value != 0 ? onImage : CPoint());
    }
    setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint /*where*/, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    editValue(value != 0 ? 0 : 1);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
