/*
 * Hosts the editor in a window whose timer drives it: each WM_TIMER reaches receive, which finds
 * its object through the window's user data and gives the plug-in idle time. A close request or an
 * interruption posts WM_QUIT instead.
 */
#include "EditorWindow.h"

#include "Interruption.h"

namespace fenwix::app {
namespace {

constexpr const char* kClassName = "FenwixHost";
constexpr UINT_PTR kIdleTimer = 1;

/// Twice the editor's highest refresh rate, which it paces by itself.
constexpr UINT kIdleMilliseconds = 10;

}  // namespace

EditorWindow::NativeWindow::NativeWindow() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = receive;
    windowClass.lpszClassName = kClassName;
    RegisterClassExA(&windowClass);
    handle = CreateWindowExA(0, kClassName, "Fenwix", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                             nullptr, nullptr);
    if (!handle) throw std::runtime_error("cannot create a window");
}

EditorWindow::NativeWindow::~NativeWindow() {
    DestroyWindow(handle);
    UnregisterClassA(kClassName, nullptr);
}

EditorWindow::EditorWindow(protools::PlugInInstance& plugIn) : plugIn(plugIn) {
    // The window stays hidden until the editor has found its size.
    plugIn.openEditor(window.handle);
    // Until this pointer is set, receive leaves every message to the default procedure, including
    // those sent during creation and while the editor opens.
    SetWindowLongPtrA(window.handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window.handle, kIdleTimer, kIdleMilliseconds, nullptr);
    ShowWindow(window.handle, SW_SHOWNORMAL);
}

EditorWindow::~EditorWindow() {
    KillTimer(window.handle, kIdleTimer);
    // Detached first, so that messages sent while the editor closes no longer reach this object.
    // The window member is destroyed after this body, so it outlives the editor.
    SetWindowLongPtrA(window.handle, GWLP_USERDATA, 0);
    plugIn.closeEditor();
}

LRESULT CALLBACK EditorWindow::receive(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<EditorWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    if (!self || (message != WM_TIMER && message != WM_CLOSE)) {
        return DefWindowProcA(handle, message, wParam, lParam);
    }
    // WM_CLOSE stops here because the default procedure would destroy the window, which is left to
    // NativeWindow.
    if (message == WM_CLOSE || isInterrupted()) {
        PostQuitMessage(0);
    } else {
        self->plugIn.idle();
    }
    return 0;
}

}  // namespace fenwix::app
