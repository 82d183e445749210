#pragma once

// Messages, their queue and timers. Windows belong to one UI thread; only posting and
// timers may be used from others.

#include "Types.h"

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_XBUTTONDOWN = 0x020B;
constexpr UINT WM_XBUTTONUP = 0x020C;
constexpr UINT WM_XBUTTONDBLCLK = 0x020D;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSELEAVE = 0x02A3;

constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR timer, DWORD time);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

extern "C" {

WIN32_EXPORT LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_EXPORT BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_EXPORT void PostQuitMessage(int exitCode);

/// Waits for the calling thread's next message: posted ones first, then input, painting and timers.
/// False when it is WM_QUIT. There is no filtering, so `window`, `first` and `last` must be zero. A
/// frozen clock is stepped instead of waited for.
WIN32_EXPORT BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last);
WIN32_EXPORT LRESULT DispatchMessageA(const MSG* message);

/// Starts a timer that the calling thread's message loop serves, at most once however late that
/// is. With a window it has the number `id` and ends with the window; without one, the result is
/// its number. Without a procedure the window gets WM_TIMER.
WIN32_EXPORT UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
WIN32_EXPORT BOOL KillTimer(HWND window, UINT_PTR id);
}
