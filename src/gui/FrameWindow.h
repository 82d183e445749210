#pragma once

#include <windows.h>

#include "vstgui/FrameWindowFactory.h"

namespace fenwix {

/// Gives frames the windows that suit our host; pass it to CFrame's constructor. Such a window gets
/// the wheel whenever the pointer is over it, wherever the keyboard focus is, and leaves a click
/// made with the host's Command and Control keys to the host.
///
/// Everything here is shared by all editors of the module, and belongs to the host's UI thread.
FrameWindowFactory& frameWindowFactory();

/// Whether the system had the mouse buttons swapped when the first of the open windows was made.
/// Mouse messages allow for that already; only code that asks for a physical button needs it.
bool swapsMouseButtons();

}  // namespace fenwix
