#include "gui/SOptionMenu.h"

#include "gui/ValueGestures.h"

namespace fenwix {

SOptionMenu::SOptionMenu(const CRect& size, CControlListener* listener, int tag,
                         CBitmap* background, int alternativeTag)
    : COptionMenu(size, listener, tag, background, background, kCheckStyle),
      altTag(alternativeTag) {}

void SOptionMenu::draw(CDrawContext* context) {
    const CBitmap* images = getBackground();
    const int entry = getCurrentIndex();
    if (images && entry >= 0) {
        const bool showsOpenLook = isOpen() && images->getWidth() > getWidth();
        images->draw(context, getViewSize(), {showsOpenLook ? getWidth() : 0, getHeight() * entry});
    }
    setDirty(false);
}

CMouseEventResult SOptionMenu::onMouseDown(CPoint where, int buttons) {
    if (altTag <= 0 || !(buttons & (kRButton | kApple))) {
        return COptionMenu::onMouseDown(where, buttons);
    }
    reportUnderTag(*this, altTag);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

}  // namespace fenwix
