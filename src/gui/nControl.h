#pragma once

#include <optional>

#include "gui/OffscreenBitmap.h"
#include "vstgui/CControl.h"

namespace fenwix {

/// A control that composes its picture in two blank bitmaps of its own, at first of its size.
class nControl : public CControl {
public:
    nControl(const CRect& size, CControlListener* listener, int tag);

protected:
    /// Valid until remakeBitmaps.
    CDIB& firstBitmap() { return *first; }
    CDIB& secondBitmap() { return *second; }

    /// Replaces both bitmaps with blank ones. Resizing the view does not do this by itself.
    void remakeBitmaps(int width, int height);

private:
    std::optional<OffscreenBitmap> first;
    std::optional<OffscreenBitmap> second;
};

}  // namespace fenwix
