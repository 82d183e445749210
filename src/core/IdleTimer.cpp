#include "core/IdleTimer.h"

#include <windows.h>

#include <vector>

#include "core/PlugBase.h"

namespace fenwix {

namespace {

constexpr UINT kIdleIntervalMs = 10;

UINT_PTR gTimerId = 0;
std::vector<PlugBase*> gInstances;

void CALLBACK idleTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    // A tick calls the host, which may create or destroy effects, so no iterator would be safe.
    for (std::size_t i = 0; i < gInstances.size(); ++i) gInstances[i]->idleTick();
}

/// A new timer belongs to the calling thread, which is known to be alive.
void restartTimer() {
    if (gTimerId != 0) KillTimer(nullptr, gTimerId);
    gTimerId = gInstances.empty() ? 0 : SetTimer(nullptr, 0, kIdleIntervalMs, idleTimerProc);
}

}  // namespace

void registerIdleInstance(PlugBase* effect) {
    gInstances.push_back(effect);
    restartTimer();
}

void unregisterIdleInstance(PlugBase* effect) {
    std::erase(gInstances, effect);
    restartTimer();
}

}  // namespace fenwix
