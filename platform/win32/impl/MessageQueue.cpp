#include "win32/impl/MessageQueue.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "win32/Desktop.h"
#include "win32/Display.h"
#include "win32/impl/InputQueue.h"
#include "win32/impl/Painting.h"
#include "win32/impl/System.h"
#include "win32/impl/Timers.h"
#include "win32/impl/Window.h"

// The loop works in rounds. A round shows what has been drawn, collects the input and the timers
// that are due, and ends when all of that has been handled. So however slow one of them is, it
// cannot starve the others.

namespace win32 {
namespace {

/// Nothing wakes a waiting loop when another thread posts, so it looks again this often.
constexpr milliseconds kLongestWait{20};

std::atomic<DWORD> gInterfaceThread{0};
Display* gDisplay = nullptr;

std::mutex gPostedMutex;
std::deque<MSG> gPosted;

thread_local std::optional<int> gExitCode;

/// Who has had WM_PAINT since anything else happened. One that leaves itself invalid must wait.
std::vector<HWND> gJustPainted;

bool isInterfaceThread() {
    return gInterfaceThread == GetCurrentThreadId();
}

bool isClose(const MSG& message) {
    return message.message == WM_CLOSE;
}

std::optional<MSG> takePostedMessage() {
    const std::lock_guard lock(gPostedMutex);
    std::erase_if(gPosted, [](const MSG& message) { return !IsWindow(message.hwnd); });

    // Closing a window during a dialog would destroy the code that is waiting for the answer.
    const auto next =
        isInputBlocked() ? std::ranges::find_if_not(gPosted, isClose) : gPosted.begin();
    if (next == gPosted.end()) return std::nullopt;
    const MSG message = *next;
    gPosted.erase(next);
    return message;
}

std::optional<MSG> takePaintMessage() {
    for (const HWND window : windowsToPaint(nullptr)) {
        if (std::ranges::count(gJustPainted, window) > 0) continue;
        gJustPainted.push_back(window);
        return MSG{window, WM_PAINT, 0, 0};
    }
    return std::nullopt;
}

std::optional<MSG> takeMessageOfRound() {
    if (!isInterfaceThread()) return takeTimerMessage();

    auto message = takePostedMessage();
    if (!message) message = takeInputMessage();
    // Input that made no message of its own may have posted one.
    if (!message) message = takePostedMessage();
    if (!message) message = takePaintMessage();
    if (!message) message = takeTimerMessage();
    if (!message || message->message != WM_PAINT) gJustPainted.clear();
    return message;
}

void beginRound() {
    if (Display* display = currentDisplay()) {
        display->present();
        display->collectInput(milliseconds{0});
    }
    queueDueTimers();
}

void waitForWork() {
    const milliseconds patience = timeToNextTimer(kLongestWait);
    if (isClockFrozen()) {
        advanceClock(patience);
    } else if (Display* display = currentDisplay()) {
        display->collectInput(patience);
    } else {
        std::this_thread::sleep_for(patience);
    }
}

}  // namespace

void becomeInterfaceThread() {
    gInterfaceThread = GetCurrentThreadId();
}

Display* currentDisplay() {
    return isInterfaceThread() ? gDisplay : nullptr;
}

void setDisplay(Display* display) {
    becomeInterfaceThread();
    gDisplay = display;
}

bool isCloseRequested() {
    const std::lock_guard lock(gPostedMutex);
    return gExitCode || std::ranges::any_of(gPosted, isClose);
}

void dispatchMessages() {
    beginRound();
    while (const auto message = takeMessageOfRound()) DispatchMessageA(&*message);
}

}  // namespace win32

using namespace win32;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window) return fail(ERROR_INVALID_WINDOW_HANDLE);
    const std::lock_guard lock(gPostedMutex);
    gPosted.push_back({window, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    gExitCode = exitCode;
}

BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last) {
    if (window || first || last) return fail(ERROR_INVALID_PARAMETER);
    if (const auto exitCode = std::exchange(gExitCode, std::nullopt)) {
        *message = {nullptr, WM_QUIT, static_cast<WPARAM>(*exitCode), 0};
        return FALSE;
    }

    auto next = takeMessageOfRound();
    while (!next) {
        beginRound();
        next = takeMessageOfRound();
        if (!next) waitForWork();
    }
    *message = *next;
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message->message == WM_TIMER && message->lParam) {
        callTimerProcedure(*message);
        return 0;
    }
    if (!message->hwnd) return 0;
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}
