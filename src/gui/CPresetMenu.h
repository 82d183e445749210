#pragma once

#include "gui/CEQText.h"
#include "gui/CHighlightControl.h"
#include "vstgui/COptionMenu.h"

namespace fenwix {

/// The menu of programs. A right click or a Command click opens the current one's name for typing,
/// and Return then reports the title, a CTextEdit with the tag kGUIPresetName, to the listener.
class CPresetMenu : public COptionMenu, public CHighlightControl {
public:
    /// `fontStrip` is not owned.
    CPresetMenu(int tag, const CRect& size, CControlListener* listener, CDIB* fontStrip,
                CDIB* background);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    bool attached(CViewContainer* parent) override;
    void removed() override;

private:
    CEQText title;
};

}  // namespace fenwix
