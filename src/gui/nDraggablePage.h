#pragma once

#include <optional>

#include "gui/nPage.h"

namespace fenwix {

/// A page that any button drags around within the frame, wherever no child takes the press.
class nDraggablePage : public nPage {
public:
    nDraggablePage(int pageNumber, int tag, const CRect& size, CBitmap* background);

    /// Hiding ends a drag.
    void setHidden(bool hide) override;

    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;

private:
    /// Set while the page is being dragged.
    std::optional<CPoint> lastPointer;
};

}  // namespace fenwix
