/*
 * Hands clicks to CMovieButton, except that one with Command held is turned away first, before the
 * button can act on it.
 */
#include "gui/CMovieButton3.h"

namespace fenwix {

CMovieButton3::CMovieButton3(int tag, const CRect& size, CControlListener* listener,
                             CBitmap* background)
    : CMovieButton(size, listener, tag, background) {}

CMouseEventResult CMovieButton3::onMouseDown(CPoint where, int buttons) {
    if (buttons & kApple) return kMouseEventNotImplemented;
    return CMovieButton::onMouseDown(where, buttons);
}

}  // namespace fenwix
