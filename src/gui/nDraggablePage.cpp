/*
 * Moves a page along with the pointer. A press that nothing else handled sets `lastPointer`, each
 * move shifts the page by the distance since then, and a release or hiding clears it. Without a
 * drag, moves and releases go to nPage.
 */
#include "gui/nDraggablePage.h"

#include "vstgui/CFrame.h"

namespace fenwix {

nDraggablePage::nDraggablePage(int pageNumber, int tag, const CRect& size, CBitmap* background)
    : nPage(size, tag, pageNumber, background) {}

void nDraggablePage::setHidden(bool hide) {
    if (hide) lastPointer.reset();
    nPage::setHidden(hide);
}

CMouseEventResult nDraggablePage::onMouseDown(CPoint where, int buttons) {
    const CMouseEventResult result = nPage::onMouseDown(where, buttons);
    // nPage has seen the press first, and handling it may have hidden the page, in which case no
    // drag may start.
    if (isHidden() || wasHandled(result)) return result;

    lastPointer = where;
    return kMouseEventHandled;
}

CMouseEventResult nDraggablePage::onMouseMoved(CPoint where, int buttons) {
    CFrame* frame = getFrame();
    if (!lastPointer || !frame) return nPage::onMouseMoved(where, buttons);

    // A pointer going from (100, 50) to (104, 47) moves the page by (4, -3), unless the frame's
    // edge holds it back.
    const CRect place = getViewSize().movedBy(where - *lastPointer).movedInside(frame->getSize());
    lastPointer = where;
    setViewSize(place, true);
    setMouseableArea(place);
    // The area that the page has just left needs painting too, not only its new place.
    frame->invalid();
    return kMouseEventHandled;
}

CMouseEventResult nDraggablePage::onMouseUp(CPoint where, int buttons) {
    if (!lastPointer) return nPage::onMouseUp(where, buttons);

    lastPointer.reset();
    return kMouseEventHandled;
}

}  // namespace fenwix
