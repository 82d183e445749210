#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win32/impl/Geometry.h"
#include "win32/impl/Surface.h"
#include "win32/impl/UpdateArea.h"
#include "win32/impl/WindowClasses.h"

namespace win32 {

/// A window procedure may destroy any window, so no pointer to one is kept across a message: the
/// handle is looked up again.
struct Window {
    WindowClass* windowClass = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    LONG_PTR userData = 0;
    bool isBeingDestroyed = false;

    /// Null for a top-level window.
    HWND parent = nullptr;

    /// From the bottom to the top.
    std::vector<HWND> children;

    /// In the parent's coordinates, or the screen's.
    POINT position{};

    /// The window's own pixels. Those of its children are laid over them only when it is shown.
    Surface surface;

    /// What awaits WM_PAINT.
    UpdateArea invalid;
    bool needsErasing = false;

    /// For a top-level window, what the display has yet to show.
    RECT damage{};

    bool isVisible() const { return style & WS_VISIBLE; }
    RECT bounds() const { return shifted(surface.area(), position.x, position.y); }
};

/// Sets the last error when there is no such window.
Window* findWindow(HWND handle);
int windowCount();

/// From the bottom to the top; with a null parent, the top-level windows.
std::vector<HWND> childrenOf(HWND parent);

/// The window and all inside it, each before its children; with null, every window.
std::vector<HWND> familyOf(HWND window);

/// Whether the window and all that hold it are visible.
bool isShown(HWND window);

/// Moves a window above its siblings.
void bringToTop(HWND window);

}  // namespace win32
