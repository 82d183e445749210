#pragma once

// Activation, focus, mouse capture, the cursor, key state and the mouse hook. UI thread.

#include "Types.h"

constexpr WORD MK_LBUTTON = 0x01;
constexpr WORD MK_RBUTTON = 0x02;
constexpr WORD MK_SHIFT = 0x04;
constexpr WORD MK_CONTROL = 0x08;
constexpr WORD MK_MBUTTON = 0x10;
constexpr WORD MK_XBUTTON1 = 0x20;
constexpr WORD MK_XBUTTON2 = 0x40;

constexpr WORD XBUTTON1 = 1;
constexpr WORD XBUTTON2 = 2;
constexpr int WHEEL_DELTA = 120;

// A letter or digit key has the code of its capital letter or digit.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_XBUTTON1 = 0x05;
constexpr int VK_XBUTTON2 = 0x06;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_LWIN = 0x5B;

constexpr int SM_SWAPBUTTON = 23;

constexpr DWORD TME_LEAVE = 0x2;

constexpr int WH_MOUSE = 7;
constexpr int HC_ACTION = 0;
constexpr UINT HTCLIENT = 1;

using HHOOK = struct OpaqueHook*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    ULONG_PTR dwExtraInfo;
};

/// What a mouse hook's lParam points to. The wheel's delta is in the high word of `mouseData`.
struct MOUSEHOOKSTRUCTEX : MOUSEHOOKSTRUCT {
    DWORD mouseData;
};

constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM wParam) {
    return static_cast<SHORT>(HIWORD(wParam));
}

extern "C" {

/// Makes a top-level window, or none, the active one. Plug-in hosts pass WM_ACTIVATE on to the
/// windows that they embed, and editors rely on it, so here it reaches every window inside too. One
/// that is created inside the active window finds it in the queue.
WIN32_EXPORT HWND SetActiveWindow(HWND window);
WIN32_EXPORT HWND GetActiveWindow();

/// The focus window gets the keys and the wheel. Giving it the focus activates its top level.
WIN32_EXPORT HWND SetFocus(HWND window);
WIN32_EXPORT HWND GetFocus();

/// Whichever window loses the capture gets WM_CAPTURECHANGED, also from its own ReleaseCapture.
WIN32_EXPORT HWND SetCapture(HWND window);
WIN32_EXPORT BOOL ReleaseCapture();
WIN32_EXPORT HWND GetCapture();

/// Asks for one WM_MOUSELEAVE, which is held back while the window has the capture.
WIN32_EXPORT BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);

/// Negative while the key or button is down, as of the message being handled.
WIN32_EXPORT SHORT GetKeyState(int key);

/// Always 0: the desktop has swapped the buttons, if the user wants that, before they arrive here.
WIN32_EXPORT int GetSystemMetrics(int index);

/// Steps a counter and returns it; the cursor shows while it is not negative.
WIN32_EXPORT int ShowCursor(BOOL show);
WIN32_EXPORT BOOL GetCursorPos(POINT* point);

/// A WM_MOUSEMOVE follows.
WIN32_EXPORT BOOL SetCursorPos(int x, int y);

/// `kind` must be WH_MOUSE. The newest hook is asked first; a non-zero answer drops the message.
WIN32_EXPORT HHOOK SetWindowsHookExA(int kind, HOOKPROC procedure, HINSTANCE module, DWORD thread);
WIN32_EXPORT BOOL UnhookWindowsHookEx(HHOOK hook);
WIN32_EXPORT LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
}
