#pragma once

#include "gui/BackgroundGrab.h"
#include "gui/BitmapFont.h"
#include "vstgui/COptionMenu.h"

namespace fenwix {

/// A menu shown as the title of its current entry. It may be moved, but does not grow.
class TOptionMenu : public COptionMenu {
public:
    /// `fontStrip` is not owned.
    TOptionMenu(CControlListener* listener, const CRect& size, int tag, CDIB* fontStrip);

    void draw(CDrawContext* context) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void parentSizeChanged() override { background.expire(); }

private:
    GrabbedBackground background;
    OffscreenBitmap drawBuffer;
    BitmapFont font;
};

}  // namespace fenwix
