/*
 * Runs the mouse hooks as a chain, newest first. A message is shown to the newest hook alone, and
 * an older one hears of it only when the hook before it calls CallNextHookEx. The number of the
 * running hook is kept so that this call knows where to go on.
 */
#include "win32/impl/Hooks.h"

#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "win32/impl/System.h"

namespace win32 {
namespace {

constexpr UINT_PTR kBeforeEveryHook = std::numeric_limits<UINT_PTR>::max();

/// By number, the newest first. Walking by number stays right when a hook removes itself.
std::map<UINT_PTR, HOOKPROC, std::greater<>> gHooks;
UINT_PTR gLastHook = 0;
UINT_PTR gRunningHook = 0;

// The map runs downwards, so upper_bound finds the next lower number. With hooks 1, 2 and 3,
// starting from kBeforeEveryHook gives 3, and starting from 3 gives 2.
LRESULT callHookAfter(UINT_PTR number, int code, WPARAM wParam, LPARAM lParam) {
    const auto next = gHooks.upper_bound(number);
    if (next == gHooks.end()) return 0;
    const UINT_PTR caller = std::exchange(gRunningHook, next->first);
    const LRESULT result = next->second(code, wParam, lParam);
    // Put back so that the calling hook keeps its own place in the chain.
    gRunningHook = caller;
    return result;
}

}  // namespace

bool isTakenByHook(UINT message, HWND target, POINT screenPoint, DWORD mouseData) {
    MOUSEHOOKSTRUCTEX record{{screenPoint, target, HTCLIENT, 0}, mouseData};
    const auto lParam = reinterpret_cast<LPARAM>(&record);
    return callHookAfter(kBeforeEveryHook, HC_ACTION, message, lParam) != 0;
}

int hookCount() {
    return static_cast<int>(gHooks.size());
}

}  // namespace win32

using namespace win32;

HHOOK SetWindowsHookExA(int kind, HOOKPROC procedure, HINSTANCE, DWORD) {
    if (kind != WH_MOUSE || !procedure) return fail<HHOOK>(ERROR_INVALID_PARAMETER);
    // Numbers start at 1, so a valid handle is never null.
    gHooks.emplace(++gLastHook, procedure);
    return reinterpret_cast<HHOOK>(gLastHook);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    return gHooks.erase(reinterpret_cast<UINT_PTR>(hook)) > 0 ? TRUE : fail(ERROR_INVALID_HANDLE);
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
    return callHookAfter(gRunningHook, code, wParam, lParam);
}
