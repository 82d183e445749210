/*
 * Plays a user at a window: points in client coordinates become screen coordinates, input goes in
 * through the win32 functions, and messages are dispatched before an action returns. Larger
 * gestures build on smaller ones, so click and drag go through press and release, and press goes
 * through moveTo. A window opened here also logs its messages through record, while one that was
 * handed in is only driven. Reading pixels dispatches first too, so that pending painting is
 * included.
 */
#include "support/TestWindow.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <string>

namespace fenwix::test {
namespace {

constexpr const char* kClassName = "FenwixTestWindow";

/// Away from the screen's corner, so that mixing up screen and window coordinates shows.
constexpr POINT kFirstPosition{130, 70};
// Only a new window's top left corner is tested for being free, so windows wider than this could
// overlap. With one window at x 130, the next opens at 2130.
constexpr int kWindowSpacing = 2000;

constexpr std::array kButtons{MouseButton::Left, MouseButton::Right, MouseButton::Middle,
                              MouseButton::Back, MouseButton::Forward};
constexpr std::array kModifiers{VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN};

HWND openWindow(WNDPROC procedure, int width, int height) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    // This fails, harmlessly, while another TestWindow is open.
    RegisterClassExA(&windowClass);

    POINT position = kFirstPosition;
    while (WindowFromPoint(position)) position.x += kWindowSpacing;
    return CreateWindowExA(0, kClassName, "Test", WS_VISIBLE | WS_CLIPCHILDREN, position.x,
                           position.y, width, height, nullptr, nullptr, nullptr, nullptr);
}

/// The key that types a character, or 0 if it has no code.
int keyOf(char character) {
    // Letters have the code of their capital, so 'a' and 'A' both give 0x41.
    if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
    const bool isItsOwnCode = (character >= 'A' && character <= 'Z') ||
                              (character >= '0' && character <= '9') || character == ' ';
    return isItsOwnCode ? character : 0;
}

}  // namespace

TestWindow::TestWindow(int width, int height)
    : ownsWindow(true), window(openWindow(record, width, height)) {
    // Messages sent while the window is being created arrive before this pointer is set, so record
    // passes them on without logging them.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    pump();
}

TestWindow::TestWindow(HWND existing) : ownsWindow(false), window(existing) {}

TestWindow::~TestWindow() {
    if (ownsWindow) {
        // The window goes first, because a class cannot be unregistered while one of its windows
        // exists. With several open, the last to close removes it. Messages sent by DestroyWindow
        // still reach record, whose list is alive until this body ends.
        DestroyWindow(window);
        UnregisterClassA(kClassName, nullptr);
    }
    for (const MouseButton button : kButtons) win32::releaseButton(button);
    for (const int modifier : kModifiers) win32::releaseKey(modifier);
    moveAway();
}

LRESULT CALLBACK TestWindow::record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
        self->messages.push_back({window, message, wParam, lParam});
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void TestWindow::resize(int width, int height) {
    SetWindowPos(window, HWND_TOP, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
}

void TestWindow::pump() {
    win32::dispatchMessages();
}

void TestWindow::wait(std::chrono::milliseconds time) {
    clock.run(time);
}

void TestWindow::moveTo(POINT point) {
    // A user points only at a window that is in front.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ClientToScreen(window, &point);
    win32::movePointer(point);
    pump();
}

void TestWindow::moveAway() {
    win32::movePointer(win32::kNowhere);
    pump();
}

POINT TestWindow::pointer() const {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

void TestWindow::press(POINT point, MouseButton button) {
    moveTo(point);
    win32::pressButton(button);
    pump();
}

void TestWindow::release(MouseButton button) {
    win32::releaseButton(button);
    pump();
}

void TestWindow::click(POINT point, MouseButton button) {
    press(point, button);
    release(button);
}

void TestWindow::doubleClick(POINT point, MouseButton button) {
    click(point, button);
    // The click before this is complete, so the window sees press, release, a second press with a
    // count of 2, and release.
    win32::pressButton(button, 2);
    pump();
    release(button);
}

void TestWindow::drag(POINT from, POINT to, MouseButton button, int steps) {
    press(from, button);
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target. From x 10 to
        // 51 in 4 steps, the pointer visits 20, 30, 40 and 51.
        moveTo({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    }
    release(button);
}

void TestWindow::wheel(POINT point, int delta) {
    moveTo(point);
    win32::turnWheel(delta);
    pump();
}

void TestWindow::key(int virtualKey) {
    win32::pressKey(virtualKey);
    win32::releaseKey(virtualKey);
    pump();
}

void TestWindow::type(std::string_view text) {
    for (const char character : text) {
        if (character == '\n') {
            key(VK_RETURN);
            continue;
        }
        win32::pressKey(keyOf(character));
        // The cast keeps Latin-1 characters above 127 positive where char is signed: 0xE9 is
        // passed as 233, not -23.
        win32::typeCharacter(static_cast<unsigned char>(character));
        win32::releaseKey(keyOf(character));
        pump();
    }
}

std::uint32_t TestWindow::pixel(POINT point) {
    pump();
    // The rectangle's right and bottom edges are exclusive, so this captures one pixel. If the
    // capture comes back empty, at throws std::out_of_range.
    return win32::capture(window, {point.x, point.y, point.x + 1, point.y + 1}).pixels.at(0);
}

win32::Picture TestWindow::picture() {
    pump();
    return win32::capture(window);
}

void TestWindow::savePng(const std::filesystem::path& file) {
    constexpr std::uint32_t kOpaque = 0xFF000000;

    win32::Picture shown = picture();
    // The PNG format used below has an alpha channel, so the top byte must be filled: 0x00123456
    // becomes 0xFF123456.
    for (std::uint32_t& each : shown.pixels) each |= kOpaque;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(shown.width);
    image.height = static_cast<png_uint_32>(shown.height);
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, shown.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(file.string() + ": " + image.message);
    }
}

HeldKeys::HeldKeys(std::initializer_list<int> virtualKeys) : keys(virtualKeys) {
    for (const int key : keys) win32::pressKey(key);
    win32::dispatchMessages();
}

HeldKeys::~HeldKeys() {
    for (const int key : keys) win32::releaseKey(key);
    win32::dispatchMessages();
}

}  // namespace fenwix::test
