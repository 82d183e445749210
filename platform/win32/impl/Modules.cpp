/*
 * Carries out the Windows module calls with the dynamic loader, and the resource calls with a list
 * of registered tables. A ResourceTable enters itself in the list when constructed, under the
 * module its data lies in, and leaves it when destroyed. FindResourceA searches the entries of one
 * module and returns a pointer to the matching Resource as the handle, which LoadResource and
 * SizeofResource then read directly. The mutex guards the list, not the resources.
 */
#include <dlfcn.h>
#include <link.h>
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "win32/Paths.h"
#include "win32/ResourceTable.h"
#include "win32/impl/System.h"

using namespace win32;

// A module handle is the loader's link map, which is also what dlopen returns.

namespace {

struct ModuleResources {
    const ResourceTable* table;
    HMODULE module;
    std::span<const Resource> resources;
};

std::mutex gResourceMutex;
std::vector<ModuleResources> gResources;

// Any address inside a module will do. The result stays null when the address belongs to no loaded
// module.
HMODULE moduleAt(const void* address) {
    Dl_info symbol{};
    void* linkMap = nullptr;
    dladdr1(address, &symbol, &linkMap, RTLD_DL_LINKMAP);
    return static_cast<HMODULE>(linkMap);
}

HMODULE executableModule() {
    // The loader's list of modules begins with the executable.
    return reinterpret_cast<HMODULE>(_r_debug.r_map);
}

// A name can be a small number in place of a pointer. It is turned into decimal text, so 101 finds
// a resource named "101".
std::string resourceName(LPCSTR name) {
    return IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
}

const Resource* resourceOf(HRSRC handle) {
    return reinterpret_cast<const Resource*>(handle);
}

}  // namespace

ResourceTable::ResourceTable(std::span<const Resource> resources) {
    const HMODULE module = moduleAt(resources.data());
    const std::lock_guard lock(gResourceMutex);
    gResources.push_back({this, module, resources});
}

ResourceTable::~ResourceTable() {
    const std::lock_guard lock(gResourceMutex);
    // Matched by table and not by module, because one module may register several.
    std::erase_if(gResources, [this](const ModuleResources& entry) { return entry.table == this; });
}

// RTLD_NOW makes an unresolved function fail here instead of at its first call, and RTLD_LOCAL
// keeps the module's symbols from being used to resolve those of others.
HMODULE LoadLibraryA(LPCSTR path) {
    const std::filesystem::path native = nativePath(path);
    // Given an empty name, the loader would answer with the executable.
    void* module = native.empty() ? nullptr : dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    return module ? static_cast<HMODULE>(module) : fail<HMODULE>(ERROR_MOD_NOT_FOUND);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    void* address = dlsym(module, name);
    return address ? reinterpret_cast<FARPROC>(address) : fail<FARPROC>(ERROR_PROC_NOT_FOUND);
}

BOOL FreeLibrary(HMODULE module) {
    return module && dlclose(module) == 0 ? TRUE : fail(ERROR_MOD_NOT_FOUND);
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR address, HMODULE* module) {
    *module = nullptr;
    // Only this pair of flags is supported. The lookup takes no reference on the module, so the
    // caller must not free the handle on its account.
    if (flags !=
        (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    *module = moduleAt(address);
    return *module ? TRUE : fail(ERROR_MOD_NOT_FOUND);
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (!module) module = executableModule();
    const std::string wantedName = resourceName(name);
    const std::string wantedType = resourceName(type);

    const std::lock_guard lock(gResourceMutex);
    for (const ModuleResources& entry : gResources) {
        if (entry.module != module) continue;
        for (const Resource& resource : entry.resources) {
            if (isSameName(resource.name, wantedName) && isSameName(resource.type, wantedType)) {
                // Points into the module's own array, so the handle is good only as long as that
                // array is.
                return reinterpret_cast<HRSRC>(const_cast<Resource*>(&resource));
            }
        }
    }
    return fail<HRSRC>(ERROR_RESOURCE_NAME_NOT_FOUND);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (!resource) return fail<HGLOBAL>(ERROR_INVALID_HANDLE);
    // The bytes are the module's own, not a copy. The const is dropped only to fit the Windows
    // type, and callers must not write to them.
    return const_cast<unsigned char*>(resourceOf(resource)->data.data());
}

LPVOID LockResource(HGLOBAL loaded) {
    return loaded;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (!resource) return fail<DWORD>(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(resourceOf(resource)->data.size());
}
