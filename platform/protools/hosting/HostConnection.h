#pragma once

#include <windows.h>

#include <cstdint>

#include "protools/PlugInInterface.h"

struct HostPort {
    HWND window = nullptr;

    /// The port's coordinates of the window's top-left corner: above 0, 0 when the host keeps a
    /// strip at the top for itself.
    HostPoint origin;
};

namespace protools {

/// Hears what one instance of a plug-in tells its host. Control thread: the UI thread, or the
/// automation thread while one plays (AutomationThread.h). These calls come from inside the plug-in
/// and must not throw.
class PlugInObserver {
public:
    virtual ~PlugInObserver() = default;

    virtual void controlTouched(int /*control*/) {}
    virtual void controlChanged(int /*control*/, std::int32_t /*value*/) {}
    virtual void controlReleased(int /*control*/) {}
    virtual void tokenReceived(const SDSToken& /*token*/) {}

    /// The plug-in is busy and lends the host a moment.
    virtual void idleOffered() {}
};

/// A new instance ID, under which the host's services reach `observer` while this object lives.
class HostConnection {
public:
    explicit HostConnection(PlugInObserver& observer);
    ~HostConnection();

    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    std::int32_t instanceID() const { return id; }

    /// The table that every module is opened with.
    static const HostServices& services();

private:
    std::int32_t id;
};

}  // namespace protools
