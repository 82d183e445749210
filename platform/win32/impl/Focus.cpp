/*
 * Keeps track of which window is active, which has focus, which has captured the mouse and which
 * waits for WM_MOUSELEAVE, in globals that every function here shares. SetFocus goes through
 * SetActiveWindow, which frees a capture held elsewhere, tells the old window, raises and tells
 * the new one, and moves focus last. SendMessageA runs window procedures that may call straight
 * back in, so each global is changed before the message about it is sent.
 */
#include "win32/impl/Focus.h"

#include <algorithm>
#include <utility>

#include "win32/impl/System.h"
#include "win32/impl/Window.h"

namespace win32 {
namespace {

HWND gActive = nullptr;
HWND gFocus = nullptr;
HWND gCapture = nullptr;
HWND gAwaitingLeave = nullptr;

// A window counts as within itself. A null window is within nothing, not even a null ancestor, and
// that is also what ends the climb through the parents.
bool isWithin(HWND window, HWND ancestor) {
    return window && (window == ancestor || isWithin(GetParent(window), ancestor));
}

HWND topmostShownWindow() {
    const std::vector<HWND> windows = childrenOf(nullptr);
    const auto found = std::find_if(windows.rbegin(), windows.rend(), isShown);
    return found == windows.rend() ? nullptr : *found;
}

void sendActivation(HWND topLevel, WORD state, HWND other) {
    if (!topLevel) return;
    for (const HWND window : familyOf(topLevel)) {
        SendMessageA(window, WM_ACTIVATE, state, reinterpret_cast<LPARAM>(other));
    }
}

void moveFocus(HWND window) {
    const HWND previous = std::exchange(gFocus, window);
    if (previous && previous != window) {
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
}

}  // namespace

void announceActivationTo(HWND window) {
    if (isWithin(GetParent(window), gActive)) PostMessageA(window, WM_ACTIVATE, WA_ACTIVE, 0);
}

void withdrawFocusFrom(HWND window) {
    if (isWithin(gCapture, window)) ReleaseCapture();
    if (gActive == window) SetActiveWindow(topmostShownWindow());
    // Activation has been passed on by now and may have taken focus with it. Focus that is still
    // inside goes to the parent, or to nobody if there is none.
    if (isWithin(gFocus, window)) moveFocus(GetParent(window));
}

void checkMouseLeave() {
    POINT pointer{};
    GetCursorPos(&pointer);
    // A window with the capture counts as having the pointer, wherever the pointer is.
    const HWND receiver = gCapture ? gCapture : WindowFromPoint(pointer);
    if (gAwaitingLeave && gAwaitingLeave != receiver) {
        // Clearing the request as it is answered gives one WM_MOUSELEAVE for each request.
        PostMessageA(std::exchange(gAwaitingLeave, nullptr), WM_MOUSELEAVE, 0, 0);
    }
}

}  // namespace win32

using namespace win32;

HWND SetActiveWindow(HWND window) {
    if (window && !findWindow(window)) return nullptr;
    if (window) window = GetAncestor(window, GA_ROOT);
    const HWND previous = std::exchange(gActive, window);
    if (previous == window) return previous;

    // The old window hears first. Editors share one wheel hook, which it removes and the new
    // window installs again.
    if (!isWithin(gCapture, window)) ReleaseCapture();
    sendActivation(previous, WA_INACTIVE, window);
    // A window procedure may have activated something else while hearing WA_INACTIVE. That nested
    // call has done the rest, so carrying on would raise the wrong window.
    if (gActive != window) return previous;

    if (window) bringToTop(window);
    sendActivation(window, WA_ACTIVE, previous);
    // Focus already inside the new window stays on its child.
    if (!isWithin(gFocus, gActive)) moveFocus(gActive);
    return previous;
}

HWND GetActiveWindow() {
    return gActive;
}

HWND SetFocus(HWND window) {
    if (window && !findWindow(window)) return nullptr;
    const HWND previous = gFocus;
    if (window) SetActiveWindow(window);
    // The messages sent by the activation may have destroyed the window, so it is looked up again.
    moveFocus(IsWindow(window) ? window : nullptr);
    return previous;
}

HWND GetFocus() {
    return gFocus;
}

HWND SetCapture(HWND window) {
    if (window && !findWindow(window)) return nullptr;
    const HWND previous = std::exchange(gCapture, window);
    if (previous && previous != window) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    // Taking or losing the capture changes who counts as having the pointer, even though it has
    // not moved.
    checkMouseLeave();
    return previous;
}

BOOL ReleaseCapture() {
    SetCapture(nullptr);
    return TRUE;
}

HWND GetCapture() {
    return gCapture;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
    if (request->cbSize != sizeof(TRACKMOUSEEVENT) || request->dwFlags != TME_LEAVE) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    if (!findWindow(request->hwndTrack)) return FALSE;

    // Only one window can have the pointer, so any other that is still waiting has been left.
    const HWND previous = std::exchange(gAwaitingLeave, request->hwndTrack);
    if (previous && previous != gAwaitingLeave) PostMessageA(previous, WM_MOUSELEAVE, 0, 0);
    // If the pointer is already elsewhere, the answer is posted at once.
    checkMouseLeave();
    return TRUE;
}
