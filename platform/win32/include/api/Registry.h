#pragma once

// The current user's registry, kept in one file under $XDG_CONFIG_HOME/fenwix that every process
// shares. Names ignore letter case. Any thread may call.

#include "Types.h"

using HKEY = struct OpaqueKey*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(ULONG_PTR{0x80000001}))

constexpr REGSAM KEY_QUERY_VALUE = 0x1;
constexpr REGSAM KEY_SET_VALUE = 0x2;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_SZ = 1;

extern "C" {

WIN32_EXPORT LSTATUS RegOpenKeyExA(HKEY parent, LPCSTR path, DWORD options, REGSAM access,
                                   HKEY* key);

/// Opens the key, making it first if need be. `disposition` must be null.
WIN32_EXPORT LSTATUS RegCreateKeyExA(HKEY parent, LPCSTR path, DWORD reserved, LPSTR keyClass,
                                     DWORD options, REGSAM access, SECURITY_ATTRIBUTES* security,
                                     HKEY* key, DWORD* disposition);
WIN32_EXPORT LSTATUS RegCloseKey(HKEY key);

/// `size` holds the room in `data` and receives the value's size. A value that does not fit gives
/// ERROR_MORE_DATA. Text comes back as it was stored, with or without its NUL.
WIN32_EXPORT LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type,
                                      BYTE* data, DWORD* size);

/// The value is on disk when this returns.
WIN32_EXPORT LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type,
                                    const BYTE* data, DWORD size);
}
