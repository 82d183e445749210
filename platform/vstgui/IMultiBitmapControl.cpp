/*
 * Picks and draws one image out of a vertical strip. A subclass can turn its value into an index
 * with `imageAt` and pass that to `drawImage`, which offsets the view's background by whole image
 * heights.
 */
#include "vstgui/IMultiBitmapControl.h"

#include <algorithm>
#include <cmath>

#include "vstgui/CView.h"

IMultiBitmapControl::IMultiBitmapControl(int subPixmaps, int heightOfOneImage, CPoint offset)
    : subPixmaps(std::max(subPixmaps, 1)),
      heightOfOneImage(heightOfOneImage),
      imageOffset(offset) {}

int IMultiBitmapControl::countImages(const CBitmap* bitmap, int heightOfOneImage) {
    // A partial image at the end is not counted: 100 pixels at 30 each give 3.
    return bitmap && heightOfOneImage > 0 ? bitmap->getHeight() / heightOfOneImage : 0;
}

int IMultiBitmapControl::imageAt(float fraction) const {
    // Nothing is clamped, so `fraction` must lie within 0 to 1. With 5 images, 0.3 gives 1.2 and
    // so image 1.
    return static_cast<int>(std::lround(static_cast<double>(fraction) * (subPixmaps - 1)));
}

void IMultiBitmapControl::drawImage(CDrawContext* context, CView& view, int index) const {
    if (const CBitmap* images = view.getBackground()) {
        images->draw(context, view.getViewSize(),
                     imageOffset + CPoint(0, index * heightOfOneImage));
    }
    view.setDirty(false);
}
