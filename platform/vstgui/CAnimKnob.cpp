#include "vstgui/CAnimKnob.h"

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                     CPoint offset)
    : CAnimKnob(size, listener, tag, countImages(background, size.height()), size.height(),
                background, offset) {}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                     int heightOfOneImage, CBitmap* background, CPoint offset)
    : CKnob(size, listener, tag, background, nullptr),
      IMultiBitmapControl(subPixmaps, heightOfOneImage, offset) {}

void CAnimKnob::draw(CDrawContext* context) {
    drawImage(context, *this, imageAt(getFraction()));
}
