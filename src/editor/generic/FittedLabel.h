#pragma once

#include <string_view>

#include "gui/BitmapFont.h"

namespace fenwix {

/// Fills `surface` with black and centres on it, in white, as much of the start of `text` as fits.
void drawFittedLabel(std::string_view text, const BitmapFont& font, Canvas& surface);

}  // namespace fenwix
