#include "gui/FrameWindow.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "core/WheelHook.h"
#include "protools/KeyMap.h"
#include "vstgui/CFrame.h"
#include "vstgui/FrameInput.h"
#include "vstgui/ToolkitInstance.h"

namespace fenwix {
namespace {

constexpr DWORD kFirstCompositingVersion = 6;

std::vector<HWND> frameWindows;
HHOOK wheelHook = nullptr;

/// The name holds the module's address, so that two copies of the plug-in do not share a class.
std::array<char, 32> gWindowClassName{};
int gWindowClassUsers = 0;
bool gSwapsMouseButtons = false;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Windows sends the wheel to the window with the keyboard focus, which is usually the host's.
LRESULT CALLBACK WheelHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && wParam == WM_MOUSEWHEEL) {
        const auto& event = *reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam);
        const HWND window = WindowFromPoint(event.pt);
        if (std::ranges::find(frameWindows, window) != frameWindows.end()) {
            WindowProc(window, WM_MOUSEWHEEL, event.mouseData, MAKELPARAM(event.pt.x, event.pt.y));
            return -1;
        }
    }
    return CallNextHookEx(wheelHook, code, wParam, lParam);
}

void InstallWheelHook() {
    if (!useWheelHook || wheelHook) return;
    wheelHook =
        SetWindowsHookExA(WH_MOUSE, WheelHookProc, getToolkitInstance(), GetCurrentThreadId());
}

/// A hook that exists goes whatever useWheelHook has become since: one that stayed would be called
/// after the plug-in has been unloaded.
void RemoveWheelHook() {
    if (wheelHook) UnhookWindowsHookEx(wheelHook);
    wheelHook = nullptr;
}

POINT screenCornerOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

CPoint toPoint(POINT point) {
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

void sendWheelToFrame(CFrame& frame, WPARAM wParam, LPARAM lParam) {
    const CPoint where = pointOfMessage(lParam) - toPoint(screenCornerOf(frame.getSystemWindow()));
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    frame.onWheel(where, static_cast<float>(notches), heldModifiers());
}

bool hostWantsClick() {
    return IsHostKeyDown(kHostKeyCommand) && IsHostKeyDown(kHostKeyControl);
}

/// The host sees the press at the same place on the screen.
void sendClickToHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hostWindow = GetAncestor(window, GA_ROOT);
    POINT corner = screenCornerOf(window);
    ScreenToClient(hostWindow, &corner);
    const CPoint where = pointOfMessage(lParam) + toPoint(corner);
    SendMessageA(hostWindow, message, wParam, MAKELPARAM(where.x, where.y));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* frame = reinterpret_cast<CFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!frame) return DefWindowProcA(window, message, wParam, lParam);

    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        InstallWheelHook();
    } else if (message == WM_ACTIVATE) {
        RemoveWheelHook();
    } else if (message == WM_MOUSEWHEEL) {
        sendWheelToFrame(*frame, wParam, lParam);
    } else if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        SendMessageA(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    } else if (pressedButton(message, wParam) != 0 && hostWantsClick()) {
        sendClickToHost(window, message, wParam, lParam);
    } else if (const auto result = frame->handleMessage(message, wParam, lParam)) {
        return *result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void InitWindowClass() {
    if (gWindowClassUsers++ > 0) return;
    std::snprintf(gWindowClassName.data(), gWindowClassName.size(), "Plugin%p",
                  static_cast<void*>(getToolkitInstance()));

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_GLOBALCLASS | CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = getToolkitInstance();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = gWindowClassName.data();
    RegisterClassExA(&windowClass);

    gSwapsMouseButtons = GetSystemMetrics(SM_SWAPBUTTON) > 0;
}

void releaseWindowClass() {
    if (--gWindowClassUsers == 0) UnregisterClassA(gWindowClassName.data(), getToolkitInstance());
}

bool systemComposites() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwMajorVersion >= kFirstCompositingVersion;
}

class HostedFrameWindows final : public FrameWindowFactory {
public:
    HWND createFrameWindow(CFrame& frame, HWND parent) override {
        InitWindowClass();
        const HWND window = CreateWindowExA(
            systemComposites() ? WS_EX_COMPOSITED : 0, gWindowClassName.data(), "Window",
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, frame.getWidth(),
            frame.getHeight(), parent, nullptr, getToolkitInstance(), nullptr);
        if (!window) {
            releaseWindowClass();
            return nullptr;
        }
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&frame));
        frameWindows.push_back(window);
        return window;
    }

    void destroyFrameWindow(HWND window) override {
        std::erase(frameWindows, window);
        if (frameWindows.empty()) RemoveWheelHook();
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
        releaseWindowClass();
    }
};

HostedFrameWindows gFrameWindowFactory;

}  // namespace

FrameWindowFactory& frameWindowFactory() {
    return gFrameWindowFactory;
}

bool swapsMouseButtons() {
    return gSwapsMouseButtons;
}

}  // namespace fenwix
