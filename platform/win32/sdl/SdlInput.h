#pragma once

#include <SDL.h>

namespace win32 {

/// Reports a key, text, button or wheel event through win32/UserInput.h, and ignores any other.
void reportSdlInput(const SDL_Event& event);

}  // namespace win32
