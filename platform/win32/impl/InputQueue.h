#pragma once

#include <windows.h>

#include <optional>

namespace win32 {

/// Works through the user's input until some of it makes a message. Where a message goes is decided
/// only now, because the one before it may have moved the capture or the focus.
std::optional<MSG> takeInputMessage();

/// Keeps the user away from every window while a dialog is open. Presses, characters and the wheel
/// are dropped. Releases wait until the dialog has closed, so that the button that opened it is not
/// left pressed.
class InputBlock {
public:
    InputBlock();
    ~InputBlock();

    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
};

bool isInputBlocked();

}  // namespace win32
