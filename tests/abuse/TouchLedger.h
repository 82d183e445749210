#pragma once

#include <map>
#include <mutex>

#include "protools/hosting/HostConnection.h"
#include "support/RecordingHost.h"

namespace fenwix::test {

/// Keeps count of the controls that a host believes to be held. A release without a touch fails the
/// test at once. Any thread.
class TouchLedger : public protools::PlugInObserver {
public:
    void controlTouched(int control) override;
    void controlReleased(int control) override;

    /// Enters the calls that `host` has recorded, and clears them there.
    void takeFrom(RecordingHost& host);

    void expectAllReleased() const;
    int touchCount() const;

private:
    mutable std::mutex mutex;
    std::map<int, int> held;
    int touches = 0;
};

}  // namespace fenwix::test
