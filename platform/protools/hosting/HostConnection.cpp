#include "protools/hosting/HostConnection.h"

#include <map>
#include <mutex>

#include "protools/KeyMap.h"

namespace protools {
namespace {

// The automation thread reports through here too, while the UI thread inserts and removes.
std::mutex gObserversMutex;
std::map<std::int32_t, PlugInObserver*> gObservers;
std::int32_t gLastInstanceID = 0;

/// Null for an instance that has gone. The observer is called without the lock, since it may
/// insert another instance.
PlugInObserver* observerOf(std::int32_t instance) {
    const std::scoped_lock lock(gObserversMutex);
    const auto found = gObservers.find(instance);
    return found == gObservers.end() ? nullptr : found->second;
}

/// A host service that calls `Method` of an instance's observer.
template <auto Method, class... Arguments>
void tell(std::int32_t instance, Arguments... arguments) {
    if (PlugInObserver* observer = observerOf(instance)) (observer->*Method)(arguments...);
}

HostResult dispatchToken(const SDSToken* token) {
    PlugInObserver* observer = observerOf(std::int32_t{token->destination});
    if (!observer) return kHostErrorUnknownInstance;
    observer->tokenReceived(*token);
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

HostConnection::HostConnection(PlugInObserver& observer) {
    const std::scoped_lock lock(gObserversMutex);
    id = ++gLastInstanceID;
    gObservers[id] = &observer;
}

HostConnection::~HostConnection() {
    const std::scoped_lock lock(gObserversMutex);
    gObservers.erase(id);
}

const HostServices& HostConnection::services() {
    return kServices;
}

}  // namespace protools
