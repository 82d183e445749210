#include "win32/impl/System.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

thread_local DWORD gLastError = ERROR_SUCCESS;

char toLower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

namespace win32 {

bool isSameName(std::string_view first, std::string_view second) {
    return std::ranges::equal(first, second, {}, toLower, toLower);
}

std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace win32

DWORD GetLastError() {
    return gLastError;
}

void SetLastError(DWORD error) {
    gLastError = error;
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(gettid());
}

BOOL GetVersionExA(OSVERSIONINFOA* version) {
    if (version->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        return win32::fail(ERROR_INVALID_PARAMETER);
    }
    *version = {};
    version->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    version->dwMajorVersion = 6;
    version->dwMinorVersion = 1;
    return TRUE;
}
