#pragma once

#include "vstgui/CControl.h"
#include "vstgui/IMultiBitmapControl.h"

/// A push button: the first image at rest, the second pressed. It reports 1 once when it is pressed
/// and 0 once when it is released, wherever the pointer goes in between.
class CKickButton : public CControl, public IMultiBitmapControl {
public:
    /// Each image is as high as the view.
    CKickButton(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                CPoint offset = {});
    CKickButton(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                CBitmap* background, CPoint offset = {});

    bool isTypeOf(std::string_view className) const override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;

private:
    void report(float newValue);
};
