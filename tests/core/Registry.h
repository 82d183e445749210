#pragma once

#include <windows.h>

#include <string>

namespace fenwix::test {

inline constexpr const char* kRegistryKey = "SOFTWARE\\Talmiron\\Fenwix";

/// Stores exactly these bytes, with no terminator added, under the plug-in's key.
inline void storeInRegistry(const char* name, const std::string& bytes) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

}  // namespace fenwix::test
