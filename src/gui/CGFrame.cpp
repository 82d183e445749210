/*
 * Offers each click first to the callback, by the tag found under the pointer, and passes it to
 * CFrame only when there is no callback, no tag or no interest.
 */
#include "gui/CGFrame.h"

#include "gui/FrameWindow.h"

namespace fenwix {

CGFrame::CGFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor,
                 iVSTFrameCallbackInterface* frameCallback)
    : CFrame(size, parentWindow, editor, frameWindowFactory()), callback(frameCallback) {}

CMouseEventResult CGFrame::onMouseDown(CPoint where, int buttons) {
    if (callbackTakesClick(where)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    return CFrame::onMouseDown(where, buttons);
}

bool CGFrame::onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) {
    CView* target = getModalView() ? getModalView() : getViewAt(where);
    return target && target->onWheel(where, axis, distance, buttons);
}

bool CGFrame::callbackTakesClick(CPoint where) const {
    if (!callback) return false;
    // If getTagAtPoint leaves this alone, -1 means that no control was found, and no event is
    // sent.
    int tag = -1;
    callback->getTagAtPoint(where.x, where.y, &tag);
    return tag != -1 && callback->frameEvent(kFrameEventControlClicked, tag) != 0;
}

}  // namespace fenwix
