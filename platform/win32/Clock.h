#pragma once

#include <windows.h>

#include <chrono>

namespace win32 {

/// While one of these lives, the clock behind GetTickCount, _time64 and the timers moves only when
/// it is told to. Several may live at once. Afterwards time runs on from where it stood. Use it on
/// one thread; the clock may be read on any.
class WIN32_EXPORT FrozenClock {
public:
    FrozenClock();
    ~FrozenClock();

    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;

    /// Jumps ahead and dispatches nothing, as when the message loop is held up.
    void advance(std::chrono::milliseconds time);

    /// Lets `time` pass with the message loop running: each timer fires whenever it falls due.
    void run(std::chrono::milliseconds time);
};

}  // namespace win32
