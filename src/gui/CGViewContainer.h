/*
 * Declares a container whose hidden state is the inverse of the view's visibility, not a field of
 * its own, so the two cannot disagree.
 */
#pragma once

#include "gui/iCGinterface.h"
#include "vstgui/CViewContainer.h"

namespace fenwix {

/// A container that can be hidden. It then draws nothing and takes no input.
class CGViewContainer : public CViewContainer, public iCGinterface {
public:
    explicit CGViewContainer(const CRect& size, CBitmap* background = nullptr, bool hide = false);

    bool isHidden() const { return !isVisible(); }
    // The constructor sets the visibility directly, so an override of this sees only later
    // changes.
    virtual void setHidden(bool hide);

    std::span<const std::unique_ptr<CView>> getFirstView() const override { return getViews(); }

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    bool onWheel(CPoint where, float distance, int buttons) override;
    // Both overloads are declared, since declaring one alone would hide the other from callers of
    // this class.
    bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) override;
    bool hitTest(CPoint where, int buttons = 0) override;
};

}  // namespace fenwix
