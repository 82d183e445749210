/*
 * Holds what the whole module shares: the host's table of services and the current resource file.
 * The calls to the host go through that table unchecked, so they are allowed only between
 * SetHostServices with a table and SetHostServices with null.
 */
#include "protools/PlugInModule.h"

#include <utility>

#include "protools/KeyMap.h"
#include "protools/PlugInInterface.h"

namespace {

constexpr std::int16_t kHostResourceFile = 0;
constexpr std::int16_t kPlugInResourceFile = 1;

const HostServices* gHostServices = nullptr;
std::int16_t gResourceFile = kHostResourceFile;

}  // namespace

HINSTANCE GetPlugInModule() {
    HMODULE module = nullptr;
    // Any address inside the module identifies it. The reference count stays unchanged, so the
    // handle must not be freed.
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&gHostServices), &module);
    return module;
}

std::int16_t UsePlugInResourceFile() {
    // Returning the previous value lets nested guards restore in reverse order.
    return std::exchange(gResourceFile, kPlugInResourceFile);
}

void RestoreResourceFile(std::int16_t previous) {
    gResourceFile = previous;
}

void SetHostServices(const HostServices* services) {
    gHostServices = services;
    SetHostKeyMap(services ? services->isKeyDown : nullptr);
}

const HostServices& GetHostServices() {
    return *gHostServices;
}

HostResult FicSDSDispatchToken(const SDSToken* token) {
    return gHostServices->dispatchToken(token);
}

HostPoint GetPortOrigin(const HostPort* port) {
    return gHostServices->portOrigin(port);
}

HWND GetPortWindow(const HostPort* port) {
    return static_cast<HWND>(gHostServices->portWindow(port));
}
