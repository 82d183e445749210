#pragma once

#include "vstgui/CControl.h"
#include "vstgui/IMultiBitmapControl.h"

/// A switch that springs back: -1 while its left or upper half is held, 1 for the other half and 0
/// at rest. Its three images show -1, 0 and 1. It is horizontal unless its style has kVertical.
class CRockerSwitch : public CControl, public IMultiBitmapControl {
public:
    /// Each image is as high as the view.
    CRockerSwitch(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                  CPoint offset = {}, int style = kHorizontal);
    CRockerSwitch(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                  CBitmap* background, CPoint offset = {}, int style = kHorizontal);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;

private:
    bool vertical;
};
