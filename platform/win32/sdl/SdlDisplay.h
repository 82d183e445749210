#pragma once

#include <memory>

#include "win32/Display.h"

namespace win32 {

/// Opens the desktop through SDL. While the result lives, the calling thread's message loop shows
/// every visible top-level window on screen and receives the user's input. Throws
/// std::runtime_error when there is no desktop. Signals and SDL's other subsystems are left alone.
std::unique_ptr<Display> openSdlDisplay();

}  // namespace win32
