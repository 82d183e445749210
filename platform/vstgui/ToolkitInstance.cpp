/*
 * Keeps the module handle, looking it up when unset from the address of a variable in that same
 * module, without adding a reference.
 */
#include "vstgui/ToolkitInstance.h"

namespace {

HINSTANCE gInstance = nullptr;

}  // namespace

HINSTANCE getToolkitInstance() {
    if (!gInstance) {
        GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&gInstance), &gInstance);
    }
    return gInstance;
}

void setToolkitInstance(HINSTANCE instance) {
    gInstance = instance;
}
