#include <windows.h>

#include <algorithm>
#include <string>

#include "win32/impl/RegistryFile.h"

using namespace win32;

/// A handle caches nothing, so that each read sees what other processes have written.
struct OpaqueKey {
    std::string path;
    REGSAM access;
};

namespace {

LSTATUS checkAccess(HKEY key, REGSAM needed) {
    if (!key || key == HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
    return key->access & needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY parent, LPCSTR path, DWORD, REGSAM access, HKEY* key) {
    *key = nullptr;
    if (parent != HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
    const auto registry = RegistryFile::load();
    if (!registry) return ERROR_ACCESS_DENIED;
    if (!registry->find(path)) return ERROR_FILE_NOT_FOUND;
    *key = new OpaqueKey{path, access};
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExA(HKEY parent, LPCSTR path, DWORD, LPSTR, DWORD, REGSAM access,
                        SECURITY_ATTRIBUTES*, HKEY* key, DWORD* disposition) {
    *key = nullptr;
    if (parent != HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
    if (disposition) return ERROR_INVALID_PARAMETER;
    const bool saved =
        RegistryFile::update([&](RegistryFile& registry) { registry.findOrAdd(path); });
    if (!saved) return ERROR_CANTWRITE;
    *key = new OpaqueKey{path, access};
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    if (!key) return ERROR_INVALID_HANDLE;
    if (key != HKEY_CURRENT_USER) delete key;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (const LSTATUS refusal = checkAccess(key, KEY_QUERY_VALUE)) return refusal;
    const auto registry = RegistryFile::load();
    if (!registry) return ERROR_ACCESS_DENIED;
    const RegistryKey* stored = registry->find(key->path);
    const RegistryValue* value = stored ? stored->find(name) : nullptr;
    if (!value) return ERROR_FILE_NOT_FOUND;

    if (type) *type = value->type;
    const bool fits = size && value->data.size() <= *size;
    if (size) *size = static_cast<DWORD>(value->data.size());
    if (!data) return ERROR_SUCCESS;
    if (!fits) return ERROR_MORE_DATA;
    std::ranges::copy(value->data, data);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (const LSTATUS refusal = checkAccess(key, KEY_SET_VALUE)) return refusal;
    const RegistryValue value{name, type, std::string(data, data + size)};
    const bool saved = RegistryFile::update(
        [&](RegistryFile& registry) { registry.findOrAdd(key->path).set(value); });
    return saved ? ERROR_SUCCESS : ERROR_CANTWRITE;
}
