/*
 * Copies resources out of the module given to setResourceModule.
 */
#include "core/Resources.h"

namespace fenwix {

namespace {

HMODULE gResourceModule = nullptr;

}  // namespace

void setResourceModule(HMODULE module) {
    gResourceModule = module;
}

HMODULE resourceModule() {
    return gResourceModule;
}

std::optional<std::string> loadResourceData(const char* name, const char* type) {
    const HRSRC resource = FindResourceA(gResourceModule, name, type);
    if (!resource) return std::nullopt;

    // A failed LoadResource gives null, which LockResource passes on, so one test covers both.
    const void* bytes = LockResource(LoadResource(gResourceModule, resource));
    if (!bytes) return std::nullopt;
    // The explicit size keeps any zero bytes within the data.
    return std::string(static_cast<const char*>(bytes), SizeofResource(gResourceModule, resource));
}

}  // namespace fenwix
