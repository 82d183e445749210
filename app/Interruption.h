#pragma once

#include <stdexcept>

namespace fenwix::app {

struct Interrupted : std::runtime_error {
    explicit Interrupted(const char* what = "interrupted; nothing was written")
        : std::runtime_error(what) {}
};

/// From now on Ctrl-C, a termination request and a lost terminal only raise a flag, and a file
/// that grows beyond its limit is a failed write, so that the program can always tidy up.
void catchInterruptions();

/// Any thread.
bool isInterrupted();

inline void throwIfInterrupted() {
    if (isInterrupted()) throw Interrupted();
}

}  // namespace fenwix::app
