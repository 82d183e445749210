#include <windows.h>

#include <algorithm>

#include "win32/impl/Focus.h"
#include "win32/impl/Painting.h"
#include "win32/impl/Window.h"

using namespace win32;

namespace {

/// `point` is in the coordinates of `parent`, or of the screen.
HWND innermostAt(HWND parent, POINT point) {
    const std::vector<HWND> children = childrenOf(parent);
    for (auto handle = children.rbegin(); handle != children.rend(); ++handle) {
        const Window& child = *findWindow(*handle);
        if (child.isVisible() && contains(child.bounds(), point)) {
            return innermostAt(*handle, {point.x - child.position.x, point.y - child.position.y});
        }
    }
    return parent;
}

void resizeWindow(HWND handle, int width, int height) {
    Surface& surface = findWindow(handle)->surface;
    width = std::clamp(width, 0, Surface::kLongestSide);
    height = std::clamp(height, 0, Surface::kLongestSide);
    if (width == surface.width() && height == surface.height()) return;

    surface.resize(width, height);
    InvalidateRect(handle, nullptr, TRUE);
    markDamaged(handle, kEverywhere);
}

}  // namespace

BOOL ShowWindow(HWND handle, int command) {
    Window* window = findWindow(handle);
    if (!window) return FALSE;
    const bool wasVisible = window->isVisible();
    const bool isTopLevel = !window->parent;

    if (command == SW_HIDE) {
        markDamaged(handle, kEverywhere);
        window->style &= ~WS_VISIBLE;
        withdrawFocusFrom(handle);
        return wasVisible;
    }
    if (!wasVisible) {
        window->style |= WS_VISIBLE;
        InvalidateRect(handle, nullptr, TRUE);
        markDamaged(handle, kEverywhere);
    }
    if (isTopLevel) SetActiveWindow(handle);
    return wasVisible;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags) {
    Window* window = findWindow(handle);
    if (!window) return FALSE;
    const HWND parent = window->parent;

    markDamaged(parent, window->bounds());
    if (!(flags & SWP_NOMOVE)) window->position = {x, y};
    if (!(flags & SWP_NOZORDER)) bringToTop(handle);
    markDamaged(parent, window->bounds());

    if (!(flags & SWP_NOSIZE)) resizeWindow(handle, width, height);
    if (!(flags & SWP_NOACTIVATE) && !parent && isShown(handle)) SetActiveWindow(handle);
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    const Window* window = findWindow(handle);
    if (!window) return FALSE;
    *rect = window->surface.area();
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* screenRect) {
    POINT origin{};
    if (!ClientToScreen(window, &origin) || !GetClientRect(window, screenRect)) return FALSE;
    *screenRect = shifted(*screenRect, origin.x, origin.y);
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
    const Window* window = findWindow(handle);
    if (!window) return FALSE;
    point->x += window->position.x;
    point->y += window->position.y;
    return !window->parent || ClientToScreen(window->parent, point);
}

BOOL ScreenToClient(HWND window, POINT* point) {
    POINT origin{};
    if (!ClientToScreen(window, &origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND WindowFromPoint(POINT point) {
    return innermostAt(nullptr, point);
}
