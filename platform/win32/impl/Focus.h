#pragma once

#include <windows.h>

namespace win32 {

/// Posts WM_ACTIVATE to a new child of the active window. It cannot be sent: the window's creator
/// has not yet had the chance to attach its object to it.
void announceActivationTo(HWND window);

/// Takes activation, focus and capture away from a window that is going, and from all inside it.
void withdrawFocusFrom(HWND window);

/// Posts the WM_MOUSELEAVE that a window asked for, if the pointer has left it.
void checkMouseLeave();

}  // namespace win32
