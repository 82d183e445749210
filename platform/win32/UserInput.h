#pragma once

// What the user does. The display and the tests both report it here, and the message loop turns it
// into the messages that Windows would deliver. UI thread.

#include <windows.h>

namespace win32 {

enum class MouseButton { Left, Right, Middle, Back, Forward };

/// A point of the screen that is over no window.
constexpr POINT kNowhere{-32000, -32000};

/// Moves that the message loop has not yet seen merge into the last one.
WIN32_EXPORT void movePointer(POINT screenPoint);

/// Activates the top-level window under the pointer. `clickCount` numbers the presses of a quick
/// run from 1; every second one is a double click for a window whose class has CS_DBLCLKS.
WIN32_EXPORT void pressButton(MouseButton button, int clickCount = 1);
WIN32_EXPORT void releaseButton(MouseButton button);

/// WHEEL_DELTA is one notch away from the user. Unless a hook takes it, it goes to the focus
/// window, or without one to the window under the pointer.
WIN32_EXPORT void turnWheel(int delta);

/// `key` is a virtual-key code. Backspace, Tab, Return and Escape bring their WM_CHAR with them.
WIN32_EXPORT void pressKey(int key);
WIN32_EXPORT void releaseKey(int key);

/// Gives WM_CHAR for a Latin-1 character and drops any other.
WIN32_EXPORT void typeCharacter(char32_t character);

/// Activates a top-level window, or with null turns to another program.
WIN32_EXPORT void switchTo(HWND window);

}  // namespace win32
