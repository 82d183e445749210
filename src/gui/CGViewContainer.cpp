/*
 * Lets one state, the view's visibility, govern both drawing and input. Each override tests
 * isHidden first and hands over to CViewContainer only while the container is shown.
 */
#include "gui/CGViewContainer.h"

namespace fenwix {

CGViewContainer::CGViewContainer(const CRect& size, CBitmap* background, bool hide)
    : CViewContainer(size, background) {
    setVisible(!hide);
}

void CGViewContainer::setHidden(bool hide) {
    // The argument has the opposite sense of the flag that is stored.
    setVisible(!hide);
    // Asks for a redraw whichever way the state went, even if it did not change.
    setDirty(true);
}

void CGViewContainer::draw(CDrawContext* context) {
    if (!isHidden()) CViewContainer::draw(context);
}

void CGViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    if (!isHidden()) CViewContainer::drawRect(context, updateRect);
}

CMouseEventResult CGViewContainer::onMouseDown(CPoint where, int buttons) {
    return isHidden() ? kMouseEventNotHandled : CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CGViewContainer::onMouseUp(CPoint where, int buttons) {
    return isHidden() ? kMouseEventNotHandled : CViewContainer::onMouseUp(where, buttons);
}

CMouseEventResult CGViewContainer::onMouseMoved(CPoint where, int buttons) {
    return isHidden() ? kMouseEventNotHandled : CViewContainer::onMouseMoved(where, buttons);
}

bool CGViewContainer::onWheel(CPoint where, float distance, int buttons) {
    // A wheel move without an axis counts as vertical. The hidden test is made in the overload
    // that this calls.
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CGViewContainer::onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) {
    return !isHidden() && CViewContainer::onWheel(where, axis, distance, buttons);
}

bool CGViewContainer::hitTest(CPoint where, int buttons) {
    return !isHidden() && CViewContainer::hitTest(where, buttons);
}

}  // namespace fenwix
