#include "vstgui/CRockerSwitch.h"

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, int tag,
                             CBitmap* background, CPoint offset, int style)
    : CRockerSwitch(size, listener, tag, size.height(), background, offset, style) {}

CRockerSwitch::CRockerSwitch(const CRect& size, CControlListener* listener, int tag,
                             int heightOfOneImage, CBitmap* background, CPoint offset, int style)
    : CControl(size, listener, tag, background),
      IMultiBitmapControl(3, heightOfOneImage, offset),
      vertical((style & kVertical) != 0) {
    setMin(-1);
    setDefaultValue(0);
}

void CRockerSwitch::draw(CDrawContext* context) {
    drawImage(context, *this, imageAt(getFraction()));
}

CMouseEventResult CRockerSwitch::onMouseDown(CPoint where, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    beginEdit();
    return CRockerSwitch::onMouseMoved(where, buttons);
}

CMouseEventResult CRockerSwitch::onMouseMoved(CPoint where, int /*buttons*/) {
    if (!isEditing()) return kMouseEventNotHandled;
    const CPoint fromCentre = where - getViewSize().centre();
    const float side = (vertical ? fromCentre.y : fromCentre.x) < 0 ? -1 : 1;
    changeValue(getViewSize().containsInclusive(where) ? side : 0);
    return kMouseEventHandled;
}

CMouseEventResult CRockerSwitch::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    if (isEditing()) changeValue(0);
    endEdit();
    return kMouseEventHandled;
}
