#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

/// Puts the windows on a real screen. While one lives, the message loop of the thread that made it
/// calls it. There is at most one.
class WIN32_EXPORT Display {
public:
    Display();
    virtual ~Display();

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Brings the screen up to date with the windows, the capture and the cursor.
    virtual void present() = 0;

    /// Reports what the user has done through win32/UserInput.h, waiting up to `patience` for it.
    virtual void collectInput(std::chrono::milliseconds patience) = 0;

    virtual void warpPointer(POINT screenPoint) = 0;

protected:
    /// The visible top-level windows.
    static std::vector<HWND> shownWindows();
    static std::string titleOf(HWND window);

    /// The part of a top-level window that has changed since the last call; may be empty.
    static RECT takeDamage(HWND window);

    /// Writes `area` of a window, with the windows inside it, into a picture of the whole window
    /// whose rows are `stride` pixels apart. The top byte of each pixel is meaningless.
    static void compose(HWND window, const RECT& area, std::uint32_t* pixels, int stride);
};

}  // namespace win32
