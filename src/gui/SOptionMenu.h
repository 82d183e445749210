#pragma once

#include "vstgui/COptionMenu.h"

namespace fenwix {

/// A menu shown as an image of its current entry. The background holds one image for each entry,
/// one below the other, and may hold the open looks in a second column.
class SOptionMenu : public COptionMenu {
public:
    /// With an `alternativeTag` above 0, a right click or a Command click reports the menu's value
    /// under that tag instead of opening the menu.
    SOptionMenu(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                int alternativeTag);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;

private:
    int altTag;
};

}  // namespace fenwix
