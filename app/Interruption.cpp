#include "Interruption.h"

#include <atomic>
#include <csignal>

namespace fenwix::app {
namespace {

std::atomic<bool> gInterrupted{false};

}  // namespace

void catchInterruptions() {
    // Without SA_RESTART, the wait for a pipe that nobody opens ends too.
    struct sigaction action {};
    action.sa_handler = [](int) { gInterrupted = true; };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool isInterrupted() {
    return gInterrupted;
}

}  // namespace fenwix::app
