#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace fenwix::app {

/// Discards standard error while it lives. Decoders and sound drivers print pages there as they
/// probe, where the user needs one line.
class MutedErrors {
public:
    MutedErrors() : saved(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0) dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }

    ~MutedErrors() {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

    MutedErrors(const MutedErrors&) = delete;
    MutedErrors& operator=(const MutedErrors&) = delete;

private:
    int saved;
};

}  // namespace fenwix::app
