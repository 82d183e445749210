#pragma once

namespace fenwix {

class PlugBase;

/// One timer serves every effect of the process: from its registration until it unregisters, an
/// effect gets an idleTick every 10 ms. The ticks come from the message loop of the thread that
/// last called either function, which must be the control thread.
void registerIdleInstance(PlugBase* effect);
void unregisterIdleInstance(PlugBase* effect);

}  // namespace fenwix
