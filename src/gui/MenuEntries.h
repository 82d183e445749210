#pragma once

#include "vst/AudioEffectX.h"
#include "vstgui/COptionMenu.h"

namespace fenwix {

/// Appends one entry for each piece of a layout's menu text. The pieces are separated by the two
/// characters backslash and n. Does nothing when either argument is null.
void fillOptionMenu(const char* text, COptionMenu* menu);

/// Replaces the entries of `menu`, which may be null, with the effect's programs: "001 - Name".
void fillPresetMenu(COptionMenu* menu, const AudioEffectX& effect);

}  // namespace fenwix
