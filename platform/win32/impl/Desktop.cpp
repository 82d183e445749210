/*
 * Lets a caller look at the desktop from outside: capture copies a window's pixels into a picture,
 * and liveObjects gathers the counts of objects that still exist.
 */
#include "win32/Desktop.h"

#include "win32/impl/DeviceContext.h"
#include "win32/impl/DropTargets.h"
#include "win32/impl/GraphicsObjects.h"
#include "win32/impl/Hooks.h"
#include "win32/impl/Painting.h"
#include "win32/impl/Timers.h"
#include "win32/impl/Window.h"

namespace win32 {

Picture capture(HWND window) {
    return capture(window, kEverywhere);
}

Picture capture(HWND handle, const RECT& area) {
    constexpr Pixel kColourMask = 0xFFFFFF;

    const Window* window = findWindow(handle);
    if (!window) return {};
    // With a surface of 200 by 100, an area from (150, 50) to (300, 200) gives a picture of 50 by
    // 50.
    const RECT inside = intersection(area, window->surface.area());
    Picture picture{widthOf(inside), heightOf(inside), {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    if (picture.pixels.empty()) return picture;

    composeWindow(handle, inside, picture.pixels.data(), picture.width);
    // The top byte means nothing, so clearing it lets pictures be compared pixel by pixel.
    for (Pixel& pixel : picture.pixels) pixel &= kColourMask;
    return picture;
}

LiveObjects liveObjects() {
    return {.timers = timerCount(),
            .hooks = hookCount(),
            .windowClasses = windowClassCount(),
            .windows = windowCount(),
            .graphicsObjects = graphicsObjectCount() + contextCount(),
            .dropTargets = dropTargetCount(),
            .oleUsers = oleUserCount()};
}

}  // namespace win32
