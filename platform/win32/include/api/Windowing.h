#pragma once

// Window classes and windows. A window is a surface in memory with no border or title bar, so its
// window and client areas are the same. UI thread.

#include "Types.h"

using ATOM = WORD;
using HICON = struct OpaqueIcon*;
using HCURSOR = HICON;
using HMENU = struct OpaqueMenu*;
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT CS_VREDRAW = 0x1;
constexpr UINT CS_HREDRAW = 0x2;
constexpr UINT CS_DBLCLKS = 0x8;
constexpr UINT CS_GLOBALCLASS = 0x4000;

constexpr DWORD WS_OVERLAPPED = 0;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_EX_COMPOSITED = 0x02000000;

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

constexpr UINT SWP_NOSIZE = 0x1;
constexpr UINT SWP_NOMOVE = 0x2;
constexpr UINT SWP_NOZORDER = 0x4;
constexpr UINT SWP_NOACTIVATE = 0x10;
constexpr HWND HWND_TOP = nullptr;

constexpr UINT GA_ROOT = 2;
constexpr UINT GW_CHILD = 5;

#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

extern "C" {

/// The class takes over its background brush, which is deleted when the class is unregistered.
WIN32_EXPORT ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);

/// Fails while a window of the class exists.
WIN32_EXPORT BOOL UnregisterClassA(LPCSTR name, HINSTANCE module);

/// The desktop's own icon and pointer are the only ones; these merely name them.
WIN32_EXPORT HICON LoadIconA(HINSTANCE module, LPCSTR name);
WIN32_EXPORT HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);

/// A visible top-level window becomes the active one.
WIN32_EXPORT HWND CreateWindowExA(DWORD extendedStyle, LPCSTR className, LPCSTR title, DWORD style,
                                  int x, int y, int width, int height, HWND parent, HMENU menu,
                                  HINSTANCE module, LPVOID parameter);

/// Destroys the window and all that it holds. A handle is never given out twice.
WIN32_EXPORT BOOL DestroyWindow(HWND window);
WIN32_EXPORT BOOL IsWindow(HWND window);
WIN32_EXPORT LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Only the user data can be set.
WIN32_EXPORT LONG_PTR GetWindowLongPtrA(HWND window, int index);
WIN32_EXPORT LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);

WIN32_EXPORT BOOL ShowWindow(HWND window, int command);

/// `after` must be HWND_TOP. A new size keeps the pixels that still fit and asks for a repaint.
WIN32_EXPORT BOOL SetWindowPos(HWND window, HWND after, int x, int y, int width, int height,
                               UINT flags);
WIN32_EXPORT BOOL GetWindowRect(HWND window, RECT* screenRect);
WIN32_EXPORT BOOL GetClientRect(HWND window, RECT* rect);
WIN32_EXPORT BOOL ClientToScreen(HWND window, POINT* point);
WIN32_EXPORT BOOL ScreenToClient(HWND window, POINT* point);

WIN32_EXPORT HWND GetParent(HWND window);

/// `relation` must be GA_ROOT: the top-level window.
WIN32_EXPORT HWND GetAncestor(HWND window, UINT relation);

/// `relation` must be GW_CHILD: the topmost child.
WIN32_EXPORT HWND GetWindow(HWND window, UINT relation);

/// The innermost visible window at a point of the screen.
WIN32_EXPORT HWND WindowFromPoint(POINT point);

/// Adds `rect` (null for everything) to the one rectangle that awaits WM_PAINT.
WIN32_EXPORT BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

/// Sends WM_PAINT at once to the window and to those inside it, wherever it is awaited.
WIN32_EXPORT BOOL UpdateWindow(HWND window);

/// The device context is clipped to `rcPaint`.
WIN32_EXPORT HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
WIN32_EXPORT BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
}
