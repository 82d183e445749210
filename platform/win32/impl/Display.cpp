/*
 * Registers the one display for its lifetime and gives subclasses what they need to show windows:
 * which are visible, their titles, their changed parts and their pixels.
 */
#include "win32/Display.h"

#include <utility>

#include "win32/impl/MessageQueue.h"
#include "win32/impl/Painting.h"
#include "win32/impl/Window.h"

namespace win32 {

Display::Display() {
    setDisplay(this);
}

Display::~Display() {
    setDisplay(nullptr);
}

std::vector<HWND> Display::shownWindows() {
    std::vector<HWND> windows = childrenOf(nullptr);
    std::erase_if(windows, [](HWND window) {
        return !isShown(window) || isEmpty(findWindow(window)->surface.area());
    });
    return windows;
}

std::string Display::titleOf(HWND handle) {
    const Window* window = findWindow(handle);
    return window ? window->title : std::string();
}

RECT Display::takeDamage(HWND handle) {
    Window* window = findWindow(handle);
    if (!window) return {};
    // Reading the damage also clears it, so the next call reports only newer changes.
    return intersection(std::exchange(window->damage, {}), window->surface.area());
}

void Display::compose(HWND handle, const RECT& area, std::uint32_t* pixels, int stride) {
    const Window* window = findWindow(handle);
    const RECT inside = window ? intersection(area, window->surface.area()) : RECT{};
    if (isEmpty(inside)) return;
    // The first pixel lies within the picture of the whole window: top 10 and left 20 with a
    // stride of 640 start at 6420.
    composeWindow(handle, inside, pixels + std::ptrdiff_t{inside.top} * stride + inside.left,
                  stride);
}

}  // namespace win32
