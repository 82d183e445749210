/*
 * Builds two offscreen bitmaps along with the control and replaces both on request.
 */
#include "gui/nControl.h"

namespace fenwix {

nControl::nControl(const CRect& size, CControlListener* listener, int tag)
    : CControl(size, listener, tag), first(std::in_place, size), second(std::in_place, size) {}

void nControl::remakeBitmaps(int width, int height) {
    // emplace destroys the old bitmap before building the new one.
    first.emplace(width, height);
    second.emplace(width, height);
}

}  // namespace fenwix
