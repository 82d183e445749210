#pragma once

#include <windows.h>
#include <optional>

#include "vstgui/Geometry.h"

class CFrame;

/// kShift, kControl and kAlt, as they were held when the message being handled was sent.
int heldModifiers();

/// The point in a mouse message. Both coordinates are signed: a screen may lie left of the first
/// one, and a drag may leave the window.
CPoint pointOfMessage(LPARAM lParam);

/// The button that a press or double-click message is about; 0 for any other message.
int pressedButton(UINT message, WPARAM wParam);

/// Turns the input messages of a frame's window into calls of the frame, and looks after the mouse
/// capture and the keyboard focus.
class FrameInput {
public:
    explicit FrameInput(CFrame& frame) : frame(frame) {}

    /// As CFrame::handleMessage.
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// The host's shortcuts work only while its own window has the keyboard, so the frame has it no
    /// longer than it needs to.
    void borrowKeyboard();
    void returnKeyboard();

private:
    void press(CPoint where, int button, int buttons);
    void release(CPoint where, int button, int buttons);
    void move(CPoint where, int buttons);
    void leave();
    void loseKeyboard();
    void releaseCapture();
    bool sendKey(UINT message, WPARAM wParam);

    CFrame& frame;
    HWND keyboardLender = nullptr;
    bool awaitsLeave = false;
};
