#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "protools/hosting/PlugInInstance.h"

namespace protools {

/// A control value that a host's automation sets.
struct ControlChange {
    int control;
    std::int32_t value;
};

/// Plays automation into one instance on a thread of its own, as a host does while its transport
/// runs and its UI thread goes on with other work. `nextChanges` runs on that thread, and may wait
/// there for the moment that its changes are due; every change that it answers is set through the
/// host's ordinary control call. It goes on until this object is destroyed, which waits for the
/// changes under way. The instance outlives this object.
class AutomationThread {
public:
    using Lane = std::function<std::vector<ControlChange>(const std::stop_token& stop)>;

    AutomationThread(const PlugInInstance& instance, Lane nextChanges);

    /// How many changes the plug-in has refused so far. Any thread.
    int refusals() const { return refused.load(std::memory_order_relaxed); }

private:
    std::atomic<int> refused{0};
    std::jthread thread;
};

}  // namespace protools
