/*
 * Tracks what has to be repainted and assembles the windows' surfaces into one picture.
 * InvalidateRect marks areas downwards through the children, and BeginPaint takes a window's
 * marked area and opens a context limited to it. Damage travels the other way, up to the top-level
 * window, and composeWindow copies the surfaces into a pixel buffer. Areas are in the coordinates
 * of the window they are passed with, so each step between parent and child shifts them by the
 * child's position.
 */
#include "win32/impl/Painting.h"

#include <algorithm>
#include <utility>

#include "win32/impl/DeviceContext.h"
#include "win32/impl/Window.h"

namespace win32 {
namespace {

RECT visiblePart(HWND child, const RECT& parentArea) {
    const Window& window = *findWindow(child);
    return window.isVisible() ? intersection(window.bounds(), parentArea) : RECT{};
}

// For a child at (30, 20), a parent's point (40, 50) becomes (10, 30).
RECT inOwnCoordinates(HWND child, const RECT& parentArea) {
    const POINT position = findWindow(child)->position;
    return shifted(parentArea, -std::int64_t{position.x}, -std::int64_t{position.y});
}

}  // namespace

std::vector<HWND> windowsToPaint(HWND window) {
    std::vector<HWND> windows = familyOf(window);
    std::erase_if(windows, [](HWND member) {
        return !isShown(member) || findWindow(member)->invalid.isEmpty();
    });
    return windows;
}

bool eraseBackground(HWND handle, HDC context) {
    const Window* window = findWindow(handle);
    return window && FillRect(context, &kEverywhere, window->windowClass->background);
}

void markDamaged(HWND handle, const RECT& area) {
    Window* window = handle ? findWindow(handle) : nullptr;
    // A hidden window anywhere on the way up ends the walk, since nothing inside it shows.
    if (!window || !window->isVisible()) return;
    // Clipped again at each level, so a child that sticks out damages no more than its parent
    // shows.
    const RECT inside = intersection(area, window->surface.area());
    if (window->parent) {
        markDamaged(window->parent, shifted(inside, window->position.x, window->position.y));
    } else {
        window->damage = boundingBox(window->damage, inside);
    }
}

void composeWindow(HWND handle, const RECT& area, Pixel* topLeft, int stride) {
    const Window& window = *findWindow(handle);

    // An editor fills the two windows that hold it, so this spares two copies of every frame.
    const bool isCovered = std::ranges::any_of(
        window.children, [&](HWND child) { return contains(visiblePart(child, area), area); });
    for (int row = 0; !isCovered && row < heightOf(area); ++row) {
        std::copy_n(window.surface.at(area.left, area.top + row), widthOf(area),
                    topLeft + std::ptrdiff_t{row} * stride);
    }

    // Later children are copied over earlier ones, so the last in the list appears on top.
    for (const HWND child : window.children) {
        const RECT part = visiblePart(child, area);
        if (isEmpty(part)) continue;
        // With a stride of 800, a part at (40, 50) in an area that starts at (0, 10) begins 40 *
        // 800 + 40 = 32040 pixels in.
        const auto offset = std::ptrdiff_t{part.top - area.top} * stride + part.left - area.left;
        composeWindow(child, inOwnCoordinates(child, part), topLeft + offset, stride);
    }
}

}  // namespace win32

using namespace win32;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    Window* window = findWindow(handle);
    if (!window) return FALSE;
    const RECT area = intersection(rect ? *rect : kEverywhere, window->surface.area());
    // Also ends the descent at children that the area does not reach.
    if (isEmpty(area)) return TRUE;

    window->invalid.add(area);
    if (erase) window->needsErasing = true;
    // With this style the children are not marked along with their parent.
    if (window->style & WS_CLIPCHILDREN) return TRUE;
    for (const HWND child : window->children) {
        const RECT part = inOwnCoordinates(child, area);
        InvalidateRect(child, &part, erase);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    if (!findWindow(window)) return FALSE;
    for (const HWND member : windowsToPaint(window)) SendMessageA(member, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    *paint = {};
    Window* window = findWindow(handle);
    if (!window) return nullptr;

    // Emptied before any drawing, so an area invalidated during the paint is kept for the next
    // WM_PAINT. A window that never gets here stays invalid.
    const UpdateArea invalid = std::exchange(window->invalid, {});
    const RECT whole = window->surface.area();
    paint->rcPaint = intersection(invalid.bounds(), whole);
    paint->hdc = openContext(handle, invalid.within(whole));
    if (std::exchange(window->needsErasing, false)) {
        const auto context = reinterpret_cast<WPARAM>(paint->hdc);
        // Zero from WM_ERASEBKGND means that the background was not erased, and fErase passes that
        // job to the painter.
        paint->fErase = SendMessageA(handle, WM_ERASEBKGND, context, 0) == 0;
    }
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    // The invalid area was already taken by BeginPaint, so only the context is left to give back.
    return ReleaseDC(window, paint->hdc);
}
