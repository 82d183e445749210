#pragma once

#include <windows.h>

namespace win32 {

/// Shows a mouse message to the hooks; true when one of them has taken it.
bool isTakenByHook(UINT message, HWND target, POINT screenPoint, DWORD mouseData);

int hookCount();

}  // namespace win32
