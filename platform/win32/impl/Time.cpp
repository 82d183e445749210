#include "win32/impl/Time.h"

#include <windows.h>

#include <atomic>

namespace win32 {
namespace {

constexpr milliseconds kRunning = milliseconds::min();

template <typename Clock>
milliseconds read() {
    return std::chrono::duration_cast<milliseconds>(Clock::now().time_since_epoch());
}

/// What freezing and stepping have added to the system's own clock.
std::atomic<milliseconds> gOffset{milliseconds{0}};
std::atomic<milliseconds> gFrozenAt{kRunning};
int gFreezeCount = 0;

/// The calendar follows the steady clock, so that setting the date cannot disturb a running hold.
const milliseconds gCalendarOffset =
    read<std::chrono::system_clock>() - read<std::chrono::steady_clock>();

}  // namespace

milliseconds now() {
    const milliseconds frozenAt = gFrozenAt;
    return frozenAt != kRunning ? frozenAt : read<std::chrono::steady_clock>() + gOffset.load();
}

bool isClockFrozen() {
    return gFrozenAt.load() != kRunning;
}

void freezeClock() {
    if (gFreezeCount++ == 0) gFrozenAt = now();
}

void thawClock() {
    if (--gFreezeCount > 0) return;
    gOffset = gFrozenAt.load() - read<std::chrono::steady_clock>();
    gFrozenAt = kRunning;
}

void advanceClock(milliseconds time) {
    gFrozenAt = gFrozenAt.load() + time;
}

}  // namespace win32

ULONGLONG GetTickCount64() {
    return static_cast<ULONGLONG>(win32::now().count());
}

DWORD GetTickCount() {
    return static_cast<DWORD>(GetTickCount64());
}

__time64_t _time64(__time64_t* result) {
    const auto calendar = win32::now() + win32::gCalendarOffset;
    const __time64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(calendar).count();
    if (result) *result = seconds;
    return seconds;
}
