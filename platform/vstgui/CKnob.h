#pragma once

#include "vstgui/CControl.h"

/// A rotary control that turns through 270 degrees, dragged with the left button in the editor's
/// knob mode. In linear mode kLinearTravel pixels span the range. A Control click resets it.
/// A drag lasts as long as its edit, so a subclass may end it with endEdit alone.
class CKnob : public CControl {
public:
    static constexpr int kLinearTravel = 400;

    /// `handle` rides round the background, which is drawn from `offset`. Without a handle the knob
    /// draws a pointer, and without a background a scale.
    CKnob(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
          CBitmap* handle, CPoint offset = {});

    bool isTypeOf(std::string_view className) const override;

    /// How many times finer a drag is with Shift.
    void setZoomFactor(float factor) { zoomFactor = factor; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    using CControl::onWheel;
    bool onWheel(CPoint where, float distance, int buttons) override;

private:
    float angleOf(CPoint where) const;
    CPoint pointAt(float fraction, int radius) const;
    float draggedFraction(CPoint where, int buttons) const;

    Ref<CBitmap> handle;
    CPoint backgroundOffset;
    float zoomFactor = 10;
    int lastY = 0;
    /// The drag's own position, which a listener that rounds the value cannot hold back.
    float dragFraction = 0;
};
