/*
 * Flips the value on the press itself: 0 becomes 1, and anything else becomes 0.
 */
#include "gui/CMovieButton4.h"

namespace fenwix {

CMouseEventResult CMovieButton4::onMouseDown(CPoint /*where*/, int buttons) {
    if (buttons & kApple) return kMouseEventNotImplemented;
    if (!(buttons & kLButton)) return kMouseEventNotHandled;

    editValue(value == 0 ? 1.0f : 0.0f);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

}  // namespace fenwix
