/*
 * Gives the frame tests a plain window class, pixel access to bitmaps and a log of control events.
 * The window procedure finds its CFrame in the window's user data and falls back to the system's
 * default handling when there is no frame or the frame returns no result.
 */
#include "FrameFixture.h"

#include <cstring>
#include <iomanip>
#include <sstream>

namespace fenwix::test {
namespace {

constexpr const char* kClassName = "PlainFrame";

LRESULT CALLBACK forwardToFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* frame = reinterpret_cast<CFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    const auto result = frame ? frame->handleMessage(message, wParam, lParam) : std::nullopt;
    return result ? *result : DefWindowProcA(window, message, wParam, lParam);
}

class PlainFrameWindows final : public FrameWindowFactory {
public:
    HWND createFrameWindow(CFrame& frame, HWND parent) override {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = forwardToFrame;
        windowClass.lpszClassName = kClassName;
        RegisterClassExA(&windowClass);
        const HWND window =
            CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, frame.getWidth(),
                            frame.getHeight(), parent, nullptr, nullptr, nullptr);
        // Stored only once creation has returned, so messages sent during CreateWindowExA find no
        // frame and get the default handling.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&frame));
        return window;
    }

    void destroyFrameWindow(HWND window) override {
        // Cleared first, because DestroyWindow sends messages synchronously and they would
        // otherwise still reach the frame.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
        // Fails while another window of the class exists, which leaves the class registered for
        // that one.
        UnregisterClassA(kClassName, nullptr);
    }
};

}  // namespace

FrameWindowFactory& plainFrameWindows() {
    static PlainFrameWindows windows;
    return windows;
}

std::uint32_t pixelOf(const CBitmap& bitmap, int x, int y) {
    std::uint32_t pixel = 0;
    // Copies three of the pixel's four bytes, so the top byte stays 0. In memory they are blue,
    // green, red, which reads as 0xRRGGBB on a little-endian machine.
    std::memcpy(&pixel, bitmap.getBits() + y * bitmap.getStride() + x * 4, 3);
    return pixel;
}

void paint(CBitmap& bitmap, const CRect& rect, std::uint32_t rgb) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            std::memcpy(bitmap.getBits() + y * bitmap.getStride() + x * 4, &rgb, 3);
        }
    }
}

void EditLog::valueChanged(CControl* control) {
    std::ostringstream event;
    event << control->getTag() << '=' << std::setprecision(4) << control->getValue();
    events.push_back(event.str());
}

std::string EditLog::take() {
    std::string text;
    // The exchange empties events before the loop starts, and the old list lives until the loop
    // ends.
    for (const std::string& event : std::exchange(events, {})) {
        text += (text.empty() ? "" : ", ") + event;
    }
    return text;
}

}  // namespace fenwix::test
