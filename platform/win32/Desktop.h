#pragma once

// The windows as seen from outside, by a host, a display or a test. UI thread.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace win32 {

/// Pixels as 0x00RRGGBB, row after row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// What a window and the visible windows inside it show now; nothing is repainted for it.
WIN32_EXPORT Picture capture(HWND window);

/// The same for as much of `area` as lies in the window.
WIN32_EXPORT Picture capture(HWND window, const RECT& area);

/// Dispatches the calling thread's waiting messages, input and painting, and each timer that is due
/// once. It never waits, and leaves WM_QUIT in the queue.
WIN32_EXPORT void dispatchMessages();

WIN32_EXPORT bool isCursorVisible();

/// How many of each thing exist. A module must leave these as it found them.
struct LiveObjects {
    int timers = 0;
    int hooks = 0;
    int windowClasses = 0;
    int windows = 0;
    int graphicsObjects = 0;
    int dropTargets = 0;
    int oleUsers = 0;

    bool operator==(const LiveObjects&) const = default;
};

WIN32_EXPORT LiveObjects liveObjects();

}  // namespace win32
