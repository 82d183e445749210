#pragma once

#include <windows.h>

#include "protools/hosting/PlugInInstance.h"

namespace fenwix::app {

/// A top-level window that holds a plug-in's editor and nothing else. While the message loop runs,
/// the editor gets its idle time. One at a time; main thread.
class EditorWindow {
public:
    explicit EditorWindow(protools::PlugInInstance& plugIn);
    ~EditorWindow();

    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    HWND handle() const { return window.handle; }

    /// Whether the user has asked to close it.
    bool isDismissed() const { return dismissed; }

private:
    struct NativeWindow {
        NativeWindow();
        ~NativeWindow();

        HWND handle;
    };

    static LRESULT CALLBACK receive(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    protools::PlugInInstance& plugIn;
    NativeWindow window;
    bool dismissed = false;
};

}  // namespace fenwix::app
