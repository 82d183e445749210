#pragma once

#include "vstgui/CControl.h"
#include "vstgui/IMultiBitmapControl.h"

/// A two-state button: the first image at 0, the second otherwise. While the left button is held
/// it has the other state as long as the pointer is on it, and reports every change.
/// A press lasts as long as its edit, so a subclass may end it with endEdit alone.
class CMovieButton : public CControl, public IMultiBitmapControl {
public:
    /// Each image is as high as the view.
    CMovieButton(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                 CPoint offset = {});
    CMovieButton(const CRect& size, CControlListener* listener, int tag, int heightOfOneImage,
                 CBitmap* background, CPoint offset = {});

    bool isTypeOf(std::string_view className) const override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;

private:
    float valueAtPress = 0;
};
