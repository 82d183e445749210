// What the plug-in library expects every plug-in to define.

#include <utility>

#include "host/CTemplateNoUIGroup.h"
#include "protools/PlugInModule.h"

CProcessGroup* gPlugInGroup = nullptr;

namespace {

/// Whether gPlugInGroup came through its start-up. A group that failed part-way has made no
/// process, so the next call may put a new one in its place.
bool gPlugInGroupStarted = false;

}  // namespace

std::int16_t NewPlugIn(std::int32_t /*unused*/) {
    return static_cast<std::int16_t>(CatchForHost([] {
        // Processes may be using the group of an earlier call.
        if (gPlugInGroup && gPlugInGroupStarted) return kHostOk;
        deletePlugInGroup();

        gPlugInGroup = fenwix::newPlugInGroup().release();
        if (!gPlugInGroup) return kHostErrorNoGroup;
        gPlugInGroup->Initialize();
        gPlugInGroupStarted = true;
        return kHostOk;
    }));
}

void deletePlugInGroup() noexcept {
    const GroupCallGuard guard;
    gPlugInGroupStarted = false;
    delete std::exchange(gPlugInGroup, nullptr);
}
