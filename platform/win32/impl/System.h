#pragma once

#include <windows.h>

#include <string_view>

namespace win32 {

/// Records `error` for GetLastError and gives the zero or null with which a call reports failure.
template <typename Result = BOOL>
Result fail(LONG error) {
    SetLastError(static_cast<DWORD>(error));
    return Result{};
}

/// Compares as Windows compares names: without regard to ASCII case, whatever the locale.
bool isSameName(std::string_view first, std::string_view second);

/// Gives an environment variable, or an empty text when it is not set.
std::string_view environmentValue(const char* name);

}  // namespace win32
