/*
 * Freezes the clock for an object's lifetime; run dispatches messages, then advances by what
 * timeToNextTimer gives and dispatches again, until its span has passed.
 */
#include "win32/Clock.h"

#include "win32/Desktop.h"
#include "win32/impl/Time.h"
#include "win32/impl/Timers.h"

namespace win32 {

FrozenClock::FrozenClock() {
    freezeClock();
}

FrozenClock::~FrozenClock() {
    thawClock();
}

void FrozenClock::advance(milliseconds time) {
    advanceClock(time);
}

void FrozenClock::run(milliseconds time) {
    const milliseconds end = now() + time;
    dispatchMessages();
    while (now() < end) {
        advanceClock(timeToNextTimer(end - now()));
        dispatchMessages();
    }
}

}  // namespace win32
