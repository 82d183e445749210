#pragma once

#include <windows.h>

#include <string>

namespace win32 {

/// Classes are told apart by name alone, whichever module registered them.
struct WindowClass {
    std::string name;
    UINT style;
    WNDPROC procedure;
    HBRUSH background;
    int windowCount = 0;
};

/// The class stays where it is until it is unregistered.
WindowClass* findWindowClass(LPCSTR name);
int windowClassCount();

}  // namespace win32
