#include "gui/CBandButton.h"

#include <utility>

#include "vstgui/CViewContainer.h"

namespace fenwix {

CBandButton::CBandButton(int tag, const CRect& size, int alternativeTag, CControlListener* listener,
                         int frameNumber, CBitmap* background)
    : CMovieButton3(tag, size, listener, background), column(frameNumber), altTag(alternativeTag) {}

bool CBandButton::attached(CViewContainer* parent) {
    if (!CMovieButton3::attached(parent)) return false;
    if (altTag > 0 && !child) {
        child = parent->addView(
            std::make_unique<CMovieButton>(getViewSize(), getListener(), altTag, 0, nullptr));
        child->setTransparency(true);
        child->setMouseEnabled(false);
    }
    return true;
}

void CBandButton::draw(CDrawContext* context) {
    if (const CBitmap* grid = getBackground()) {
        const bool isAlternativeOn = child && child->getValue() != 0;
        const int row = (value != 0 ? 0 : 1) + (isAlternativeOn ? 2 : 0);
        grid->draw(context, getViewSize(), {getWidth() * column, getHeight() * row});
    }
    setDirty(false);
}

CMouseEventResult CBandButton::onMouseDown(CPoint where, int buttons) {
    childTookPress = child && !(buttons & kApple) && (buttons & (kRButton | kControl));
    if (childTookPress) return child->onMouseDown(where, buttons | kLButton);
    return CMovieButton3::onMouseDown(where, buttons);
}

// A press stays with the button that took it, even if Control is let go on the way.
CMouseEventResult CBandButton::onMouseMoved(CPoint where, int buttons) {
    if (childTookPress) return child->onMouseMoved(where, buttons | kLButton);
    return CMovieButton3::onMouseMoved(where, buttons);
}

CMouseEventResult CBandButton::onMouseUp(CPoint where, int buttons) {
    if (std::exchange(childTookPress, false)) return child->onMouseUp(where, buttons);
    return CMovieButton3::onMouseUp(where, buttons);
}

}  // namespace fenwix
