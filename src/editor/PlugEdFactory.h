#pragma once

#include "core/EffectEditor.h"

namespace fenwix {

/// The equaliser's EditorFactory: makes the closed editor of `effect`, which owns it from then on.
EffectEditor* createPlugEd(Plug& effect);

}  // namespace fenwix
