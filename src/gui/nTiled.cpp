/*
 * Paints a strip by drawing its background bitmap repeatedly from the left edge, and takes presses
 * without acting on them.
 */
#include "gui/nTiled.h"

namespace fenwix {

nTiled::nTiled(const CRect& size, int tag, CBitmap* tile) : CControl(size, nullptr, tag, tile) {}

bool nTiled::isTypeOf(std::string_view className) const {
    return className == "nTiled" || CControl::isTypeOf(className);
}

std::unique_ptr<CView> nTiled::newCopy() const {
    return std::make_unique<nTiled>(*this);
}

void nTiled::draw(CDrawContext* context) {
    const CRect& strip = getViewSize();
    const CBitmap* tile = getBackground();
    // A tile of width 0 would never advance `left`, and the loop would not end.
    if (tile && tile->getWidth() > 0) {
        for (int left = strip.left; left < strip.right; left += tile->getWidth()) {
            // Each rectangle reaches to the strip's right edge: with a strip 250 wide and a tile
            // of 100, the third one starts at 200 and is 50 wide.
            tile->draw(context, {left, strip.top, strip.right, strip.bottom});
        }
    }
    setDirty(false);
}

CMouseEventResult nTiled::onMouseDown(CPoint /*where*/, int /*buttons*/) {
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

}  // namespace fenwix
