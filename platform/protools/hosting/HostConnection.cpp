#include "protools/hosting/HostConnection.h"

#include <map>

#include "protools/KeyMap.h"

namespace protools {
namespace {

std::map<std::int32_t, PlugInObserver*> gObservers;
std::int32_t gLastInstanceID = 0;

/// A host service that calls `Method` of an instance's observer.
template <auto Method, class... Arguments>
void tell(std::int32_t instance, Arguments... arguments) {
    const auto found = gObservers.find(instance);
    if (found != gObservers.end()) (found->second->*Method)(arguments...);
}

HostResult dispatchToken(const SDSToken* token) {
    const auto found = gObservers.find(std::int32_t{token->destination});
    if (found == gObservers.end()) return kHostErrorUnknownInstance;
    found->second->tokenReceived(*token);
    return kHostOk;
}

bool isHeld(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

// On a PC keyboard Ctrl plays the part of Command, and the logo key that of Control.
bool isKeyDown(int keyCode) {
    if (keyCode == kHostKeyCommand) return isHeld(VK_CONTROL);
    return keyCode == kHostKeyControl && isHeld(VK_LWIN);
}

constexpr HostServices kServices{
    .touchControl = tell<&PlugInObserver::controlTouched>,
    .controlChanged = tell<&PlugInObserver::controlChanged>,
    .releaseControl = tell<&PlugInObserver::controlReleased>,
    .idle = tell<&PlugInObserver::idleOffered>,
    .dispatchToken = dispatchToken,
    .portOrigin = [](const HostPort* port) { return port->origin; },
    .portWindow = [](const HostPort* port) -> void* { return port->window; },
    .isKeyDown = isKeyDown,
};

}  // namespace

HostConnection::HostConnection(PlugInObserver& observer) : id(++gLastInstanceID) {
    gObservers[id] = &observer;
}

HostConnection::~HostConnection() {
    gObservers.erase(id);
}

const HostServices& HostConnection::services() {
    return kServices;
}

}  // namespace protools
