#pragma once

#include "vstgui/COptionMenu.h"

namespace fenwix {

/// A menu of commands, shown as one image whatever was chosen last. Its open look lies one control
/// width to the right in the background.
class CopyToMenu : public COptionMenu {
public:
    CopyToMenu(const CRect& size, CControlListener* listener, int tag, CBitmap* background);

    void draw(CDrawContext* context) override;
};

}  // namespace fenwix
