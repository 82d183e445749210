#pragma once

#include "gui/CDIB.h"
#include "gui/CHighlightControl.h"
#include "gui/ValueGestures.h"
#include "gui/nControlMouse.h"
#include "vstgui/CKnob.h"

namespace fenwix {

/// A knob for one of a band's parameters, which reports its band under kGUISelectedBand while the
/// pointer is on it. A double click, or a Control or Alt click, resets it.
class CEQKnob : public CKnob, public CHighlightControl, public nControlMouse {
public:
    /// `frameStrip`, which is not owned, is a column of 360 images 30 pixels high, one for each
    /// degree clockwise from the top. Without one the knob is drawn as a plain pointer.
    CEQKnob(CControlListener* listener, const CRect& size, int tag, int band, CDIB* frameStrip);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    CMouseEventResult onMouseEntered(CPoint where, int buttons) override;
    CMouseEventResult onMouseExited(CPoint where, int buttons) override;
    bool onWheel(CPoint where, float distance, int buttons) override;
    using CKnob::onWheel;
    void looseFocus() override;

private:
    BandHover hover;
    CDIB* strip;
};

}  // namespace fenwix
