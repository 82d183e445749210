#pragma once

#include <windows.h>

#include "protools/hosting/PlugInInstance.h"

namespace fenwix::app {

/// A top-level window that holds a plug-in's editor and nothing else. While the message loop runs,
/// the editor gets its idle time. Closing the window, or an interruption, posts WM_QUIT, which
/// also ends a dialog that the editor has open. One at a time; main thread.
class EditorWindow {
public:
    explicit EditorWindow(protools::PlugInInstance& plugIn);
    ~EditorWindow();

    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    HWND handle() const { return window.handle; }

private:
    struct NativeWindow {
        NativeWindow();
        ~NativeWindow();

        HWND handle;
    };

    static LRESULT CALLBACK receive(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    protools::PlugInInstance& plugIn;
    NativeWindow window;
};

}  // namespace fenwix::app
