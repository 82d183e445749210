/*
 * Keeps a count of touches per control, fed directly by callbacks or from a recorded list of host
 * calls. A control stays in the map only while its count is above zero, so an empty map means that
 * all are released.
 */
#include "abuse/TouchLedger.h"

#include <gmock/gmock.h>

namespace fenwix::test {

void TouchLedger::controlTouched(int control) {
    const std::scoped_lock lock(mutex);
    ++held[control];
    ++touches;
}

void TouchLedger::controlReleased(int control) {
    const std::scoped_lock lock(mutex);
    const auto entry = held.find(control);
    ASSERT_TRUE(entry != held.end()) << control << " was released without a touch";
    if (--entry->second == 0) held.erase(entry);
}

void TouchLedger::takeFrom(RecordingHost& host) {
    // Takes no lock itself, since both calls below lock the mutex, which is not recursive.
    for (const HostCall& call : host.calls) {
        if (call.opcode == kHostBeginEdit) controlTouched(call.index);
        if (call.opcode == kHostEndEdit) controlReleased(call.index);
    }
    host.calls.clear();
}

void TouchLedger::expectAllReleased() const {
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(held, testing::IsEmpty()) << "these are still held, so many times";
}

int TouchLedger::touchCount() const {
    const std::scoped_lock lock(mutex);
    return touches;
}

}  // namespace fenwix::test
