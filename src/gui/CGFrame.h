#pragma once

#include "gui/iCGinterface.h"
#include "gui/iVSTFrameCallbackInterface.h"
#include "vstgui/CFrame.h"

namespace fenwix {

/// The editor's frame, which offers every click on a control to its callback first.
class CGFrame : public CFrame, public iCGinterface {
public:
    /// `editor` and `frameCallback` are usually one object; each may be null, and neither is owned.
    CGFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor,
            iVSTFrameCallbackInterface* frameCallback);

    std::span<const std::unique_ptr<CView>> getFirstView() const override { return getViews(); }

    CMouseEventResult onMouseDown(CPoint where, int buttons) override;

    /// Goes to the modal view if there is one, or else to the child under the pointer.
    bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) override;
    using CFrame::onWheel;

private:
    bool callbackTakesClick(CPoint where) const;

    iVSTFrameCallbackInterface* callback;
};

}  // namespace fenwix
