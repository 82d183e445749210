/*
 * Gives callers a heap-allocated PlugEd while showing them only EffectEditor.
 */
#include "editor/PlugEdFactory.h"

#include "editor/PlugEd.h"

namespace fenwix {

EffectEditor* createPlugEd(Plug& effect) {
    return new PlugEd(effect);
}

}  // namespace fenwix
