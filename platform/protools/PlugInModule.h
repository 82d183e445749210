#pragma once

// What the library and the plug-in built on it share as one loaded module. Control thread.

#include <windows.h>

#include <cstdint>

#include "protools/HostTypes.h"

class CProcessGroup;
struct HostServices;

/// The plug-in defines these three. NewPlugIn makes and initialises the group, to which the
/// library then passes the host's calls; deletePlugInGroup deletes it, if there is one.
extern CProcessGroup* gPlugInGroup;
extern "C" std::int16_t NewPlugIn(std::int32_t unused);
void deletePlugInGroup() noexcept;

/// The handle of the module that this code is linked into.
HINSTANCE GetPlugInModule();

/// Makes the plug-in's resource file the current one and answers the one before it.
std::int16_t UsePlugInResourceFile();
void RestoreResourceFile(std::int16_t previous);

/// Brackets work on the group for the host: meanwhile the plug-in's resources are current.
class GroupCallGuard {
public:
    GroupCallGuard() : previous(UsePlugInResourceFile()) {}
    ~GroupCallGuard() { RestoreResourceFile(previous); }

    GroupCallGuard(const GroupCallGuard&) = delete;
    GroupCallGuard& operator=(const GroupCallGuard&) = delete;

private:
    std::int16_t previous;
};

/// Connects the module, its key map included, to a host, or with null to none.
void SetHostServices(const HostServices* services);

/// Valid while a host has the module open, and so for the whole life of every process.
const HostServices& GetHostServices();

HostResult FicSDSDispatchToken(const SDSToken* token);

/// The port's coordinates of its window's top-left corner.
HostPoint GetPortOrigin(const HostPort* port);
HWND GetPortWindow(const HostPort* port);
