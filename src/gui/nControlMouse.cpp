/*
 * Hides and shows the system cursor in pairs, with `cursorHidden` recording whether a hide is
 * still outstanding. setCursorVisible is the gate; the small methods that it calls act without
 * checking the state.
 */
#include "gui/nControlMouse.h"

namespace fenwix {

nControlMouse::~nControlMouse() {
    if (cursorHidden) ShowCursor(TRUE);
}

void nControlMouse::setHideMouse(bool hide) {
    // This comes before `enabled` is cleared, because setCursorVisible ignores calls while hiding
    // is off and the cursor would stay hidden.
    if (!hide) setCursorVisible(true, true);
    enabled = hide;
}

void nControlMouse::setCursorVisible(bool visible, bool keepPosition) {
    // The system counts the calls to ShowCursor, so each change is passed on exactly once.
    if (!enabled || cursorHidden != visible) return;

    // The position is restored while the cursor is still hidden, so it does not appear first where
    // the drag ended.
    if (keepPosition) visible ? restoreCursorPosition() : saveCursorPosition();
    showCursor(visible);
    cursorHidden = !visible;
}

void nControlMouse::saveCursorPosition() {
    GetCursorPos(&savedPosition);
}

void nControlMouse::restoreCursorPosition() {
    SetCursorPos(savedPosition.x, savedPosition.y);
}

void nControlMouse::showCursor(bool visible) {
    ShowCursor(visible ? TRUE : FALSE);
}

void nControlMouse::moveSavedCursor(float dx, float dy) {
    savedPosition.x = static_cast<LONG>(static_cast<float>(savedPosition.x) + dx);
    savedPosition.y = static_cast<LONG>(static_cast<float>(savedPosition.y) + dy);
}

}  // namespace fenwix
