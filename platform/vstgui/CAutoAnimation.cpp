#include "vstgui/CAutoAnimation.h"

#include <windows.h>

CAutoAnimation::CAutoAnimation(const CRect& size, CControlListener* listener, int tag,
                               CBitmap* background, CPoint offset)
    : CAutoAnimation(size, listener, tag, countImages(background, size.height()), size.height(),
                     background, offset) {}

CAutoAnimation::CAutoAnimation(const CRect& size, CControlListener* listener, int tag,
                               int subPixmaps, int heightOfOneImage, CBitmap* background,
                               CPoint offset)
    : CControl(size, listener, tag, background),
      IMultiBitmapControl(subPixmaps, heightOfOneImage, offset) {}

void CAutoAnimation::setValue(float newValue) {
    if (value == 0) startTime = GetTickCount();
    CControl::setValue(newValue);
}

int CAutoAnimation::dueImage() const {
    if (value == 0) return 0;
    const std::uint32_t elapsed = GetTickCount() - startTime;
    return static_cast<int>(elapsed / kMillisecondsPerImage) % getNumSubPixmaps();
}

bool CAutoAnimation::isDirty() const {
    return CControl::isDirty() || dueImage() != shownImage;
}

void CAutoAnimation::draw(CDrawContext* context) {
    shownImage = dueImage();
    drawImage(context, *this, shownImage);
}

CMouseEventResult CAutoAnimation::onMouseDown(CPoint /*where*/, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    editValue(value != 0 ? 0 : 1);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
