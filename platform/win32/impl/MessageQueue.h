#pragma once

namespace win32 {

class Display;

/// Makes the calling thread the one whose message loop gets input, painting and posted messages.
void becomeInterfaceThread();

/// The display, if there is one and this is its thread.
Display* currentDisplay();
void setDisplay(Display* display);

/// Whether WM_QUIT or a WM_CLOSE is waiting. A dialog must end before either can be handled.
bool isCloseRequested();

}  // namespace win32
