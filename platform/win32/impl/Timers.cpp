#include "win32/impl/Timers.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "win32/impl/System.h"

namespace win32 {
namespace {

/// Windows serves no timer faster than this.
constexpr milliseconds kShortestPeriod{10};

struct Timer {
    HWND window;
    UINT_PTR id;
    TIMERPROC procedure;
    DWORD thread;
    milliseconds period;
    milliseconds due;
    bool hasMessage = false;
};

std::mutex gTimerMutex;
std::vector<Timer> gTimers;
UINT_PTR gLastTimerId = 0;

auto isTimer(HWND window, UINT_PTR id) {
    return [=](const Timer& timer) { return timer.window == window && timer.id == id; };
}

TIMERPROC procedureOf(HWND window, UINT_PTR id) {
    const std::lock_guard lock(gTimerMutex);
    const auto timer = std::ranges::find_if(gTimers, isTimer(window, id));
    return timer == gTimers.end() ? nullptr : timer->procedure;
}

}  // namespace

void queueDueTimers() {
    const DWORD thread = GetCurrentThreadId();
    const milliseconds time = now();
    const std::lock_guard lock(gTimerMutex);
    for (Timer& timer : gTimers) {
        if (timer.thread != thread || timer.due > time) continue;
        timer.hasMessage = true;
        // Missed periods are dropped, but the beat is kept, so that lateness does not add up.
        timer.due += timer.period * ((time - timer.due) / timer.period + 1);
    }
}

std::optional<MSG> takeTimerMessage() {
    const DWORD thread = GetCurrentThreadId();
    const std::lock_guard lock(gTimerMutex);
    for (Timer& timer : gTimers) {
        if (timer.thread != thread || !timer.hasMessage) continue;
        timer.hasMessage = false;
        return MSG{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.procedure)};
    }
    return std::nullopt;
}

milliseconds timeToNextTimer(milliseconds limit) {
    const DWORD thread = GetCurrentThreadId();
    const milliseconds time = now();
    const std::lock_guard lock(gTimerMutex);
    for (const Timer& timer : gTimers) {
        if (timer.thread == thread) limit = std::min(limit, timer.due - time);
    }
    return std::max(limit, milliseconds{0});
}

void callTimerProcedure(const MSG& message) {
    if (const TIMERPROC procedure = procedureOf(message.hwnd, message.wParam)) {
        procedure(message.hwnd, WM_TIMER, message.wParam, GetTickCount());
    }
}

void killTimersOf(HWND window) {
    const std::lock_guard lock(gTimerMutex);
    std::erase_if(gTimers, [window](const Timer& timer) { return timer.window == window; });
}

int timerCount() {
    const std::lock_guard lock(gTimerMutex);
    return static_cast<int>(gTimers.size());
}

}  // namespace win32

using namespace win32;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure) {
    const milliseconds period = std::max(milliseconds{interval}, kShortestPeriod);

    const std::lock_guard lock(gTimerMutex);
    const bool replacesAnother = std::erase_if(gTimers, isTimer(window, id)) > 0;
    if (!window && !replacesAnother) id = ++gLastTimerId;
    gTimers.push_back({window, id, procedure, GetCurrentThreadId(), period, now() + period});
    // Zero means failure, although it is a valid number for a window's timer.
    return std::max<UINT_PTR>(id, 1);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    const std::lock_guard lock(gTimerMutex);
    return std::erase_if(gTimers, isTimer(window, id)) > 0 ? TRUE : fail(ERROR_INVALID_PARAMETER);
}
