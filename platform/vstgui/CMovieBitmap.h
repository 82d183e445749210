#pragma once

#include "vstgui/CControl.h"
#include "vstgui/IMultiBitmapControl.h"

/// Shows the image that its value selects, and takes no input.
class CMovieBitmap : public CControl, public IMultiBitmapControl {
public:
    /// Each image is as high as the view.
    CMovieBitmap(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                 CPoint offset = {});
    CMovieBitmap(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                 int heightOfOneImage, CBitmap* background, CPoint offset = {});

    void draw(CDrawContext* context) override;
};
