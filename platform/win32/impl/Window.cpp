/*
 * Creates, stacks and destroys windows, and hands messages to their procedures. The windows live
 * in one handle table, while their stacking order lives in lists of handles: one in each parent
 * and one for the top level. CreateWindowExA fills a table entry, links it into its list and only
 * then shows it; DestroyWindow undoes this, children before parents. Procedures run in between and
 * may destroy windows, so the code goes back to the handle afterwards.
 */
#include "win32/impl/Window.h"

#include <algorithm>

#include "win32/impl/DropTargets.h"
#include "win32/impl/Focus.h"
#include "win32/impl/HandleTable.h"
#include "win32/impl/MessageQueue.h"
#include "win32/impl/Painting.h"
#include "win32/impl/System.h"
#include "win32/impl/Timers.h"

namespace win32 {
namespace {

HandleTable<HWND, Window> gWindows;
std::vector<HWND> gTopLevelWindows;

// The parent must still be in the table, as the lookup is not checked; removeWindow therefore
// removes children before their parent.
std::vector<HWND>& siblingsOf(const Window& window) {
    return window.parent ? gWindows.find(window.parent)->children : gTopLevelWindows;
}

void removeWindow(HWND handle) {
    Window* window = gWindows.find(handle);
    // A child whose WM_DESTROY handler destroys its parent is removed along with that parent. When
    // the child's own DestroyWindow then resumes and gets here, nothing is left to do.
    if (!window) return;
    // Children are left only if a window procedure destroyed their parent while they were going.
    for (const HWND child : childrenOf(handle)) removeWindow(child);

    killTimersOf(handle);
    // The list and the class are reached through the window, so both are updated before its table
    // entry goes.
    std::erase(siblingsOf(*window), handle);
    --window->windowClass->windowCount;
    gWindows.remove(handle);
    releaseDropTarget(handle);
}

}  // namespace

Window* findWindow(HWND handle) {
    Window* window = gWindows.find(handle);
    return window ? window : fail<Window*>(ERROR_INVALID_WINDOW_HANDLE);
}

int windowCount() {
    return gWindows.size();
}

// Answers a copy, so callers can destroy or restack windows while they loop over it.
std::vector<HWND> childrenOf(HWND parent) {
    if (!parent) return gTopLevelWindows;
    const Window* window = gWindows.find(parent);
    return window ? window->children : std::vector<HWND>();
}

std::vector<HWND> familyOf(HWND window) {
    std::vector<HWND> family;
    if (window) family.push_back(window);
    for (const HWND child : childrenOf(window)) {
        std::ranges::copy(familyOf(child), std::back_inserter(family));
    }
    return family;
}

// Looks in the table directly, because findWindow would set the last error for what is only a
// question.
bool isShown(HWND handle) {
    const Window* window = gWindows.find(handle);
    return window && window->isVisible() && (!window->parent || isShown(window->parent));
}

void bringToTop(HWND handle) {
    if (const Window* window = findWindow(handle)) {
        std::vector<HWND>& siblings = siblingsOf(*window);
        // A new handle is in no list yet, so nothing is erased and it is simply appended.
        // CreateWindowExA relies on this to link a window to its siblings.
        std::erase(siblings, handle);
        siblings.push_back(handle);
    }
}

}  // namespace win32

using namespace win32;

HWND CreateWindowExA(DWORD extendedStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU, HINSTANCE, LPVOID) {
    Window window;
    window.windowClass = findWindowClass(className);
    if (!window.windowClass) return fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS);
    // Without WS_CHILD the parent argument is ignored and the window is a top-level one.
    if (style & WS_CHILD) {
        if (!findWindow(parent)) return nullptr;
        window.parent = parent;
    }
    window.title = title ? title : "";
    // The window starts out hidden even if WS_VISIBLE was asked for; ShowWindow is called for it
    // once it is linked in.
    window.style = style & ~WS_VISIBLE;
    window.extendedStyle = extendedStyle;
    window.position = {x, y};
    window.surface = Surface(std::clamp(width, 0, Surface::kLongestSide),
                             std::clamp(height, 0, Surface::kLongestSide));

    becomeInterfaceThread();
    ++window.windowClass->windowCount;
    const HWND handle = gWindows.add(std::move(window));
    bringToTop(handle);

    announceActivationTo(handle);
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOWNORMAL);
    // A procedure may have destroyed the window by now, and its handle must not be given out then.
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle) {
    Window* window = findWindow(handle);
    if (!window) return FALSE;
    // Set before any message goes out, so a procedure that destroys the same window again gets
    // TRUE at once instead of starting over.
    if (std::exchange(window->isBeingDestroyed, true)) return TRUE;

    ShowWindow(handle, SW_HIDE);
    // Sent while the children still exist, so a parent hears of its end before they do.
    SendMessageA(handle, WM_DESTROY, 0, 0);
    for (const HWND child : childrenOf(handle)) DestroyWindow(child);
    withdrawFocusFrom(handle);
    removeWindow(handle);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return gWindows.find(window) != nullptr;
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const Window* window = findWindow(handle);
    return window ? window->windowClass->procedure(handle, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // In Win32 it is BeginPaint that marks the area as painted; a window that ignored
            // WM_PAINT would otherwise be asked again and again.
            if (BeginPaint(window, &paint)) EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND: return eraseBackground(window, reinterpret_cast<HDC>(wParam));
        // Climbs from parent to parent until a procedure handles the wheel itself.
        case WM_MOUSEWHEEL: return SendMessageA(GetParent(window), message, wParam, lParam);
        case WM_CLOSE: DestroyWindow(window); return 0;
        default: return 0;
    }
}

LONG_PTR GetWindowLongPtrA(HWND handle, int index) {
    const Window* window = findWindow(handle);
    if (!window) return 0;
    switch (index) {
        case GWL_STYLE: return window->style;
        case GWL_EXSTYLE: return window->extendedStyle;
        case GWLP_USERDATA: return window->userData;
        default: return fail(ERROR_INVALID_PARAMETER);
    }
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    if (index != GWLP_USERDATA) return fail(ERROR_INVALID_PARAMETER);
    Window* window = findWindow(handle);
    // A 0 may be the old value or mean that there is no such window; only the last error tells
    // them apart.
    return window ? std::exchange(window->userData, value) : 0;
}

HWND GetParent(HWND handle) {
    const Window* window = findWindow(handle);
    return window ? window->parent : nullptr;
}

HWND GetAncestor(HWND window, UINT relation) {
    if (relation != GA_ROOT) return fail<HWND>(ERROR_INVALID_PARAMETER);
    if (!findWindow(window)) return nullptr;
    const HWND parent = GetParent(window);
    return parent ? GetAncestor(parent, GA_ROOT) : window;
}

HWND GetWindow(HWND handle, UINT relation) {
    if (relation != GW_CHILD) return fail<HWND>(ERROR_INVALID_PARAMETER);
    const Window* window = findWindow(handle);
    // The children run from bottom to top, so the last is the topmost, which is the one GW_CHILD
    // asks for.
    return window && !window->children.empty() ? window->children.back() : nullptr;
}
