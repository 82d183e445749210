#include "gui/CopyToMenu.h"

namespace fenwix {

CopyToMenu::CopyToMenu(const CRect& size, CControlListener* listener, int tag, CBitmap* background)
    : COptionMenu(size, listener, tag, background, background) {}

void CopyToMenu::draw(CDrawContext* context) {
    if (const CBitmap* looks = getBackground()) {
        looks->draw(context, getViewSize(), {isOpen() ? getWidth() : 0, 0});
    }
    setDirty(false);
}

}  // namespace fenwix
