#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "win32/Clock.h"
#include "win32/Desktop.h"
#include "win32/UserInput.h"

namespace fenwix::test {

using win32::MouseButton;

/// A top-level window with a user in front of it. Input takes the same road as on screen, and every
/// action returns once its messages, and the painting they cause, have been dispatched. The clock
/// is frozen meanwhile. Points are in the window's own coordinates.
class TestWindow {
public:
    /// Opens an active, black window, on a part of the screen that no other TestWindow covers.
    TestWindow(int width, int height);

    /// Drives a window that somebody else owns.
    explicit TestWindow(HWND existing);

    /// Lets go of every key and button, so that the next test starts afresh.
    ~TestWindow();

    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return window; }
    void resize(int width, int height);

    /// The messages that reached the top-level window itself, if this object opened it.
    const std::vector<MSG>& received() const { return messages; }

    void pump();

    /// Lets time pass, with timers firing as they fall due.
    void wait(std::chrono::milliseconds time);

    void moveTo(POINT point);

    /// Takes the pointer off every window.
    void moveAway();

    /// Where the pointer is; the program may have moved it.
    POINT pointer() const;

    void press(POINT point, MouseButton button = MouseButton::Left);

    /// Releases wherever the pointer is.
    void release(MouseButton button = MouseButton::Left);

    /// Two clicks never merge into a double click.
    void click(POINT point, MouseButton button = MouseButton::Left);
    void doubleClick(POINT point, MouseButton button = MouseButton::Left);

    /// Presses, moves in `steps` equal steps and releases.
    void drag(POINT from, POINT to, MouseButton button = MouseButton::Left, int steps = 4);

    /// WHEEL_DELTA is one notch away from the user.
    void wheel(POINT point, int delta);

    /// Presses and releases a key, given by its virtual-key code.
    void key(int virtualKey);

    /// Types Latin-1 text; '\n' is Return.
    void type(std::string_view text);

    /// What the window shows once pending painting is done, as 0xRRGGBB.
    std::uint32_t pixel(POINT point);
    win32::Picture picture();
    void savePng(const std::filesystem::path& file);

private:
    static LRESULT CALLBACK record(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    win32::FrozenClock clock;
    std::vector<MSG> messages;
    bool ownsWindow;
    HWND window;
};

/// Holds keys such as VK_SHIFT, VK_CONTROL and VK_MENU (Alt) down for as long as it lives.
class HeldKeys {
public:
    HeldKeys(std::initializer_list<int> virtualKeys);
    ~HeldKeys();

    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::vector<int> keys;
};

}  // namespace fenwix::test
