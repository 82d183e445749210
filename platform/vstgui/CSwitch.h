#pragma once

#include "vstgui/CControl.h"
#include "vstgui/IMultiBitmapControl.h"

/// A switch whose length is divided into equal positions, which spread over the range. It takes the
/// position under the pointer while the left button is held.
class CSwitch : public CControl, public IMultiBitmapControl {
public:
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;

protected:
    /// `direction` is kHorizontal or kVertical. Without `positions`, each image is one.
    CSwitch(const CRect& size, CControlListener* listener, int tag, int direction, int subPixmaps,
            int imagePitch, int positions, CBitmap* background, CPoint offset);

private:
    bool horizontal;
    int positions;
};

/// Its lowest position is at the top, and its images lie one below the other.
class CVerticalSwitch : public CSwitch {
public:
    /// Each image is as high as the view.
    CVerticalSwitch(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                    CPoint offset = {});
    CVerticalSwitch(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                    int heightOfOneImage, int positions, CBitmap* background, CPoint offset = {});
};

/// Its lowest position is on the left, and its images lie side by side.
class CHorizontalSwitch : public CSwitch {
public:
    /// Each image is as wide as the view.
    CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                      CPoint offset = {});
    CHorizontalSwitch(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                      int widthOfOneImage, int positions, CBitmap* background, CPoint offset = {});
};
