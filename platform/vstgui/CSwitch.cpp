#include "vstgui/CSwitch.h"

#include <algorithm>

CSwitch::CSwitch(const CRect& size, CControlListener* listener, int tag, int direction,
                 int subPixmaps, int imagePitch, int positions, CBitmap* background, CPoint offset)
    : CControl(size, listener, tag, background),
      IMultiBitmapControl(subPixmaps, imagePitch, offset),
      horizontal(direction == kHorizontal),
      positions(positions > 0 ? positions : getNumSubPixmaps()) {}

void CSwitch::draw(CDrawContext* context) {
    const int distance = imageAt(getFraction()) * getHeightOfOneImage();
    const CPoint image = horizontal ? CPoint(distance, 0) : CPoint(0, distance);
    if (getBackground()) getBackground()->draw(context, getViewSize(), getImageOffset() + image);
    setDirty(false);
}

CMouseEventResult CSwitch::onMouseDown(CPoint where, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    if (checkDefaultValue(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    beginEdit();
    return CSwitch::onMouseMoved(where, buttons);
}

CMouseEventResult CSwitch::onMouseMoved(CPoint where, int /*buttons*/) {
    if (!isEditing()) return kMouseEventNotHandled;
    const CPoint inside = where - getViewSize().topLeft();
    const int length = std::max(horizontal ? getWidth() : getHeight(), 1);
    const int last = positions - 1;
    const int position =
        std::clamp((horizontal ? inside.x : inside.y) * positions / length, 0, last);
    if (last > 0) changeValue(valueAt(static_cast<float>(position) / static_cast<float>(last)));
    return kMouseEventHandled;
}

CMouseEventResult CSwitch::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    endEdit();
    return kMouseEventHandled;
}

CVerticalSwitch::CVerticalSwitch(const CRect& size, CControlListener* listener, int tag,
                                 CBitmap* background, CPoint offset)
    : CVerticalSwitch(size, listener, tag, countImages(background, size.height()), size.height(), 0,
                      background, offset) {}

CVerticalSwitch::CVerticalSwitch(const CRect& size, CControlListener* listener, int tag,
                                 int subPixmaps, int heightOfOneImage, int positions,
                                 CBitmap* background, CPoint offset)
    : CSwitch(size, listener, tag, kVertical, subPixmaps, heightOfOneImage, positions, background,
              offset) {}

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag,
                                     CBitmap* background, CPoint offset)
    : CHorizontalSwitch(size, listener, tag,
                        background ? background->getWidth() / std::max(size.width(), 1) : 0,
                        size.width(), 0, background, offset) {}

CHorizontalSwitch::CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag,
                                     int subPixmaps, int widthOfOneImage, int positions,
                                     CBitmap* background, CPoint offset)
    : CSwitch(size, listener, tag, kHorizontal, subPixmaps, widthOfOneImage, positions, background,
              offset) {}
