#pragma once

// Errors, time, modules and resources. Any thread may call.

#include "Types.h"

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr LONG ERROR_GEN_FAILURE = 31;
constexpr LONG ERROR_FILE_EXISTS = 80;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_DISK_FULL = 112;
constexpr LONG ERROR_MOD_NOT_FOUND = 126;
constexpr LONG ERROR_PROC_NOT_FOUND = 127;
constexpr LONG ERROR_ALREADY_EXISTS = 183;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr LONG ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr LONG ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr LONG ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr LONG ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr LONG ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 4;

using HRSRC = struct OpaqueResource*;
using HGLOBAL = HANDLE;
using FARPROC = INT_PTR (*)();
using __time64_t = std::int64_t;

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};

extern "C" {

/// Why the calling thread's last failed call failed.
WIN32_EXPORT DWORD GetLastError();
WIN32_EXPORT void SetLastError(DWORD error);

WIN32_EXPORT DWORD GetCurrentProcessId();
WIN32_EXPORT DWORD GetCurrentThreadId();

/// Answers version 6.1.
WIN32_EXPORT BOOL GetVersionExA(OSVERSIONINFOA* version);

/// Elapsed milliseconds, and calendar seconds, by the clock of win32/Clock.h. None of them locks.
WIN32_EXPORT DWORD GetTickCount();
WIN32_EXPORT ULONGLONG GetTickCount64();
WIN32_EXPORT __time64_t _time64(__time64_t* result);

/// Loads a shared library. A failure leaves the loader's own explanation in dlerror().
WIN32_EXPORT HMODULE LoadLibraryA(LPCSTR path);
WIN32_EXPORT FARPROC GetProcAddress(HMODULE module, LPCSTR name);
WIN32_EXPORT BOOL FreeLibrary(HMODULE module);

/// Finds the module that holds `address`. `flags` must be both of the flags above.
WIN32_EXPORT BOOL GetModuleHandleExA(DWORD flags, LPCSTR address, HMODULE* module);

/// Names and types ignore letter case. A null module is the executable. The bytes stay valid for as
/// long as the module is loaded.
WIN32_EXPORT HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
WIN32_EXPORT HGLOBAL LoadResource(HMODULE module, HRSRC resource);
WIN32_EXPORT LPVOID LockResource(HGLOBAL loaded);
WIN32_EXPORT DWORD SizeofResource(HMODULE module, HRSRC resource);
}
