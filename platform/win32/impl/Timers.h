#pragma once

// The message loop's side of the timers. Each call concerns the calling thread's timers.

#include <windows.h>

#include <optional>

#include "win32/impl/Time.h"

namespace win32 {

/// Gives each timer that is due one waiting message, and sets it for its next period.
void queueDueTimers();
std::optional<MSG> takeTimerMessage();

/// How long until a timer falls due; at most `limit`.
milliseconds timeToNextTimer(milliseconds limit);

/// Calls the procedure that a WM_TIMER names, unless its timer has been killed since.
void callTimerProcedure(const MSG& message);

/// These two cover the timers of every thread.
void killTimersOf(HWND window);
int timerCount();

}  // namespace win32
