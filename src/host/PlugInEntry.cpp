// What the plug-in library expects every plug-in to define.

#include <utility>

#include "host/CTemplateNoUIGroup.h"
#include "protools/PlugInModule.h"

CProcessGroup* gPlugInGroup = nullptr;

std::int16_t NewPlugIn(std::int32_t /*unused*/) {
    return static_cast<std::int16_t>(CatchForHost([] {
        // Processes may be using the group of an earlier call.
        if (gPlugInGroup) return kHostOk;

        gPlugInGroup = fenwix::newPlugInGroup().release();
        if (!gPlugInGroup) return kHostErrorNoGroup;
        gPlugInGroup->Initialize();
        return kHostOk;
    }));
}

void deletePlugInGroup() noexcept {
    const GroupCallGuard guard;
    delete std::exchange(gPlugInGroup, nullptr);
}
