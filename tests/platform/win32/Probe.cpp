/*
 * Creates a child window that logs its messages and lets a test react to them. The window's user
 * data leads the static procedure back to its Probe, which notes the message, calls onMessage and
 * then falls through to the default handling.
 */
#include "platform/win32/Probe.h"

#include <algorithm>
#include <utility>

namespace fenwix::test {

// The object's address makes the class name unique among living probes.
Probe::Probe(HWND parent, const RECT& bounds, COLORREF colour, UINT classStyle)
    : className("Probe" + std::to_string(reinterpret_cast<UINT_PTR>(this))) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = procedure;
    windowClass.hbrBackground = CreateSolidBrush(colour);
    windowClass.lpszClassName = className.c_str();
    RegisterClassExA(&windowClass);

    window = CreateWindowExA(0, className.c_str(), "", WS_CHILD | WS_VISIBLE, bounds.left,
                             bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                             parent, nullptr, nullptr, nullptr);
    // Set only after creation, so the messages sent during it are not noted.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Probe::~Probe() {
    // Destruction sends messages too, and the callback may refer to things that are already gone.
    onMessage = nullptr;
    DestroyWindow(window);
    UnregisterClassA(className.c_str(), nullptr);
}

std::vector<MSG> Probe::take(std::initializer_list<UINT> kinds) {
    std::erase_if(messages,
                  [&](const MSG& each) { return std::ranges::count(kinds, each.message) == 0; });
    return std::exchange(messages, {});
}

std::vector<UINT> Probe::takeKinds(std::initializer_list<UINT> kinds) {
    std::vector<UINT> taken;
    for (const MSG& each : take(kinds)) taken.push_back(each.message);
    return taken;
}

LRESULT CALLBACK Probe::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* self = reinterpret_cast<Probe*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
        // Noted first, so that onMessage can already take the message it is called for.
        self->messages.push_back({window, message, wParam, lParam});
        if (self->onMessage) self->onMessage(message);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace fenwix::test
