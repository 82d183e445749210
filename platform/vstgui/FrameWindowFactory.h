#pragma once

#include <windows.h>

class CFrame;

/// Makes and destroys the child windows that frames live in. The window class and its procedure are
/// the product's, because they have to suit its host; the procedure hands whatever it does not
/// treat itself to CFrame::handleMessage. UI thread.
class FrameWindowFactory {
public:
    /// A visible window of the frame's size in the top-left corner of `parent`; null on failure.
    virtual HWND createFrameWindow(CFrame& frame, HWND parent) = 0;

    /// No message may reach the frame once this has begun.
    virtual void destroyFrameWindow(HWND window) = 0;

protected:
    ~FrameWindowFactory() = default;
};
