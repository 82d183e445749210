#pragma once

#include <windows.h>

namespace win32 {

/// Lets go of the window's drop target; false when it has none.
bool releaseDropTarget(HWND window);

int dropTargetCount();
int oleUserCount();

}  // namespace win32
