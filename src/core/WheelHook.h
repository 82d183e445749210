#pragma once

namespace fenwix {

/// Whether the editor's windows may catch the mouse wheel with a hook. It starts set; an effect
/// clears it in a host that forwards the wheel itself. Process-wide; control thread.
extern bool useWheelHook;

}  // namespace fenwix
