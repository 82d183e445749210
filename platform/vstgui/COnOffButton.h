#pragma once

#include "vstgui/CControl.h"

/// A button that toggles between 0 and 1 as it is pressed. The upper half of its background shows
/// it off, the lower half on.
class COnOffButton : public CControl {
public:
    /// With kHorizontal in `style`, the halves are the left and the right one instead.
    COnOffButton(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                 int style = 0);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;

private:
    bool sideBySide;
};
