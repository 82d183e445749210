#pragma once

#include "vstgui/CControl.h"

/// A handle that is dragged along a track, ten times finer with Shift or the right button. It is
/// horizontal with kHorizontal in its style and vertical otherwise; its value is lowest on the left
/// or at the bottom unless the style has kRight or kTop. A Control click resets it.
/// A drag lasts as long as its edit, so a subclass may end it with endEdit alone.
class CSlider : public CControl {
public:
    /// The handle's left or top edge travels from `minPos` to `maxPos`, in the parent's
    /// coordinates. The background is drawn from `offset`. Missing bitmaps are stood in for by
    /// plain shapes, except that a handle bitmap gets no track.
    CSlider(const CRect& size, CControlListener* listener, int tag, int minPos, int maxPos,
            CBitmap* handle, CBitmap* background, CPoint offset = {}, int style = kHorizontal);

    /// The whole handle stays within `rangeHandle` pixels from `handleOffset` in the view.
    CSlider(const CRect& size, CControlListener* listener, int tag, CPoint handleOffset,
            int rangeHandle, CBitmap* handle, CBitmap* background, CPoint offset = {},
            int style = kHorizontal);

    bool isTypeOf(std::string_view className) const override;

    bool isHorizontal() const { return (style & kHorizontal) != 0; }

    /// The handle's width and height.
    CPoint getHandleSize() const;

    /// The handle's corner at the left or top end of its travel, relative to the view's.
    CPoint getHandleOffset() const { return handleOffset; }

    /// How many pixels the handle moves from one end to the other.
    int getHandleTravel() const { return travel; }

    /// Where the handle is now.
    CRect getHandleRect() const;

    /// Whether a press beside the handle makes it jump there, as at first, or is not handled.
    void setFreeClick(bool isFree) { freeClick = isFree; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    using CControl::onWheel;
    bool onWheel(CPoint where, float distance, int buttons) override;

private:
    int along(CPoint point) const { return isHorizontal() ? point.x : point.y; }
    bool growsWithPosition() const;
    float fractionOf(int pixels) const;

    Ref<CBitmap> handle;
    CPoint backgroundOffset;
    int style;
    CPoint handleOffset;
    int travel = 0;
    bool freeClick = true;
    int lastPosition = 0;
    /// Runs on past the ends, so that the handle is picked up again where the pointer left it.
    float dragFraction = 0;
};

/// Sliders of one direction, whatever their style says.
class CVerticalSlider : public CSlider {
public:
    CVerticalSlider(const CRect& size, CControlListener* listener, int tag, int minPos, int maxPos,
                    CBitmap* handle, CBitmap* background, CPoint offset = {}, int style = kBottom);
    CVerticalSlider(const CRect& size, CControlListener* listener, int tag, CPoint handleOffset,
                    int rangeHandle, CBitmap* handle, CBitmap* background, CPoint offset = {},
                    int style = kBottom);
};

class CHorizontalSlider : public CSlider {
public:
    CHorizontalSlider(const CRect& size, CControlListener* listener, int tag, int minPos,
                      int maxPos, CBitmap* handle, CBitmap* background, CPoint offset = {},
                      int style = kLeft);
    CHorizontalSlider(const CRect& size, CControlListener* listener, int tag, CPoint handleOffset,
                      int rangeHandle, CBitmap* handle, CBitmap* background, CPoint offset = {},
                      int style = kLeft);
};
