#pragma once

#include <chrono>

namespace win32 {

using std::chrono::milliseconds;

/// Time since the system started, by the clock that tests can freeze. Any thread.
milliseconds now();

bool isClockFrozen();

/// Freezes nest: the clock runs again once each has been thawed. One thread only.
void freezeClock();
void thawClock();

/// Moves a frozen clock ahead.
void advanceClock(milliseconds time);

}  // namespace win32
