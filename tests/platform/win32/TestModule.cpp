#include <windows.h>

/// The module's handle, found as the plug-in finds its own.
extern "C" WIN32_EXPORT INT_PTR ownHandle() {
    static const char marker = 0;
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        &marker, &module);
    return reinterpret_cast<INT_PTR>(module);
}
