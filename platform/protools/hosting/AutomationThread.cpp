/*
 * Fetches batches of changes on its own thread, sets each one through the instance and counts
 * those refused. Stopping is checked between batches, so a batch already fetched is played to its
 * end.
 */
#include "protools/hosting/AutomationThread.h"

#include <utility>

namespace protools {

AutomationThread::AutomationThread(const PlugInInstance& instance, Lane nextChanges)
    : thread([this, &instance, lane = std::move(nextChanges)](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
              for (const ControlChange& change : lane(stop)) {
                  if (instance.call(&PlugInRoutines::setControlValue, change.control,
                                    change.value) != kHostOk) {
                      refused.fetch_add(1, std::memory_order_relaxed);
                  }
              }
          }
      }) {}

}  // namespace protools
