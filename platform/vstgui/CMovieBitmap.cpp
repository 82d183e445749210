#include "vstgui/CMovieBitmap.h"

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, int tag,
                           CBitmap* background, CPoint offset)
    : CMovieBitmap(size, listener, tag, countImages(background, size.height()), size.height(),
                   background, offset) {}

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                           int heightOfOneImage, CBitmap* background, CPoint offset)
    : CControl(size, listener, tag, background),
      IMultiBitmapControl(subPixmaps, heightOfOneImage, offset) {}

void CMovieBitmap::draw(CDrawContext* context) {
    drawImage(context, *this, imageAt(getFraction()));
}
