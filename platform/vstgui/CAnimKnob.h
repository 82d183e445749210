#pragma once

#include "vstgui/CKnob.h"
#include "vstgui/IMultiBitmapControl.h"

/// A knob with one image for each of its positions.
class CAnimKnob : public CKnob, public IMultiBitmapControl {
public:
    /// Each image is as high as the view.
    CAnimKnob(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
              CPoint offset = {});
    CAnimKnob(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
              int heightOfOneImage, CBitmap* background, CPoint offset = {});

    void draw(CDrawContext* context) override;
};
