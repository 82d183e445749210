/*
 * Checks timers, the message loop and the clocks against a frozen clock, which moves only when a
 * test runs or advances it. That makes the moment of each tick exact, so the tests can compare
 * whole lists of times. Running the clock lets due timers fire on the way, while advancing it only
 * jumps ahead, as a busy program would seem to do.
 */
#include <gmock/gmock.h>
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win32/Probe.h"
#include "support/TestWindow.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class Timers : public testing::Test {
protected:
    Timers() {
        // The list is static because a timer callback gets no pointer to the fixture, so it has to
        // be emptied before each test.
        ticks.clear();
        start = GetTickCount();
    }

    static void CALLBACK note(HWND, UINT, UINT_PTR, DWORD time) { ticks.push_back(time - start); }

    static inline std::vector<DWORD> ticks;
    static inline DWORD start;
    win32::FrozenClock clock;
};

TEST_F(Timers, FireOnTheirBeatAndOnlyOnceAfterAHoldUp) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, note);
    clock.run(25ms);
    clock.advance(1000ms);
    clock.run(10ms);
    EXPECT_TRUE(KillTimer(nullptr, timer));
    clock.run(100ms);
    // Running to 25 gives the ticks at 10 and 20. The jump to 1025 passes many beats, but only one
    // late tick comes of them, and the next falls on the old beat at 1030, not at 1035.
    EXPECT_THAT(ticks, ElementsAre(10, 20, 1025, 1030));
}

TEST_F(Timers, KilledOneIsNotCalledForAMessageAlreadyTaken) {
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, note);
    MSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    ASSERT_EQ(message.message, WM_TIMER);
    // The message has left the queue by now, so the kill can't remove it; dispatching it has to
    // notice that the timer is gone.
    KillTimer(nullptr, timer);
    DispatchMessageA(&message);
    EXPECT_THAT(ticks, IsEmpty());
}

TEST_F(Timers, BelongToTheThreadThatSetThem) {
    UINT_PTR timer = 0;
    // The join comes before the first use of the handle here, so the two threads don't race for
    // it.
    std::thread([&] { timer = SetTimer(nullptr, 0, 10, note); }).join();
    clock.run(50ms);
    EXPECT_THAT(ticks, IsEmpty());
    // The timer can still be killed from this thread, though it never fired here.
    EXPECT_TRUE(KillTimer(nullptr, timer));
}

TEST(MessageLoop, NeitherAWindowThatIsAlwaysInvalidNorASlowTimerStarvesTheOther) {
    TestWindow top(50, 50);
    win32::FrozenClock clock;
    Probe probe(top.handle(), {0, 0, 50, 50});
    int ticks = 0;
    int paints = 0;
    probe.onMessage = [&](UINT message) {
        if (message == WM_ERASEBKGND) {
            ++paints;
            // Each paint takes 30 ms against a period of 10 ms, and the window is invalid again at
            // once, so a paint and a tick are both due at every turn of the loop.
            clock.advance(30ms);
            InvalidateRect(probe.handle(), nullptr, TRUE);
        }
        if (message == WM_TIMER && ++ticks == 5) PostQuitMessage(7);
    };
    SetTimer(probe.handle(), 1, 10, nullptr);

    // The limit of 100 paints ends the loop if the timer is starved; the message is then not
    // WM_QUIT with the code 7, and the check below fails.
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) && paints < 100) DispatchMessageA(&message);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_GE(paints, 5);
}

TEST(Clock, CalendarAndTicksMoveTogetherAndNeverRunBack) {
    ULONGLONG ticks = 0;
    {
        win32::FrozenClock clock;
        const __time64_t seconds = _time64(nullptr);
        ticks = GetTickCount64();
        // 1200 hours are 4,320,000,000 ms, more than 32 bits hold, so a tick count cut to a DWORD
        // would fail here.
        clock.advance(1200h);
        EXPECT_EQ(_time64(nullptr) - seconds, 1200 * 3600);
        EXPECT_EQ(GetTickCount64() - ticks, 1200ull * 3600 * 1000);
        ticks = GetTickCount64();
    }
    // The frozen clock is gone, yet the time it reached remains the lower bound.
    EXPECT_GE(GetTickCount64(), ticks);
}

TEST(ClockThreads, MayBeReadAndTimersSetWhileAnotherThreadRunsTheLoop) {
    win32::FrozenClock clock;
    std::atomic<bool> isDone = false;
    std::thread other([&] {
        // The last reading belongs to this thread alone, so the check is that time never runs back
        // as seen from here.
        for (ULONGLONG last = 0; !isDone;) {
            const ULONGLONG time = GetTickCount64();
            EXPECT_GE(time, last);
            last = time;
            EXPECT_TRUE(KillTimer(nullptr, SetTimer(nullptr, 0, 10, nullptr)));
        }
    });
    for (int step = 0; step < 2000; ++step) clock.run(10ms);
    // The flag must be set before the join, as nothing else ends the other thread's loop.
    isDone = true;
    other.join();
}

}  // namespace
}  // namespace fenwix::test
