#pragma once

#include <windows.h>

#include <vector>

#include "win32/impl/Surface.h"

namespace win32 {

/// The shown windows that await WM_PAINT, among `window` and those inside it, or with null among
/// all. Each comes before its children.
std::vector<HWND> windowsToPaint(HWND window);

/// Fills the window with its class's brush; false when it has none.
bool eraseBackground(HWND window, HDC context);

/// Notes that `area` of a window looks different now, for the display's sake.
void markDamaged(HWND window, const RECT& area);

/// Writes `area` of a window, with the visible windows inside it laid over it. `topLeft` is where
/// the area's first pixel goes, and rows are `stride` pixels apart.
void composeWindow(HWND window, const RECT& area, Pixel* topLeft, int stride);

}  // namespace win32
