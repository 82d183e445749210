#include "vstgui/CMovieButton.h"

CMovieButton::CMovieButton(const CRect& size, CControlListener* listener, int tag,
                           CBitmap* background, CPoint offset)
    : CMovieButton(size, listener, tag, size.height(), background, offset) {}

CMovieButton::CMovieButton(const CRect& size, CControlListener* listener, int tag,
                           int heightOfOneImage, CBitmap* background, CPoint offset)
    : CControl(size, listener, tag, background), IMultiBitmapControl(2, heightOfOneImage, offset) {}

bool CMovieButton::isTypeOf(std::string_view className) const {
    return className == "CMovieButton" || CControl::isTypeOf(className);
}

void CMovieButton::draw(CDrawContext* context) {
    drawImage(context, *this, value != 0 ? 1 : 0);
}

CMouseEventResult CMovieButton::onMouseDown(CPoint where, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    valueAtPress = value;
    beginEdit();
    return CMovieButton::onMouseMoved(where, buttons);
}

CMouseEventResult CMovieButton::onMouseMoved(CPoint where, int buttons) {
    if (!isEditing() || !(buttons & kLButton)) return kMouseEventNotHandled;
    const float toggled = valueAtPress != 0 ? 0 : 1;
    changeValue(getViewSize().containsInclusive(where) ? toggled : valueAtPress);
    return kMouseEventHandled;
}

CMouseEventResult CMovieButton::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    endEdit();
    return kMouseEventHandled;
}
