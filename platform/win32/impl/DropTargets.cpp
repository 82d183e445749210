#include "win32/impl/DropTargets.h"

#include <ole2.h>

#include <atomic>
#include <map>

namespace win32 {
namespace {

std::map<HWND, IDropTarget*> gDropTargets;

/// Editors are made along with their effects, on whichever thread the host chooses.
std::atomic<int> gOleUsers{0};

}  // namespace

bool releaseDropTarget(HWND window) {
    const auto entry = gDropTargets.extract(window);
    if (entry) entry.mapped()->Release();
    return !entry.empty();
}

int dropTargetCount() {
    return static_cast<int>(gDropTargets.size());
}

int oleUserCount() {
    return gOleUsers;
}

}  // namespace win32

using namespace win32;

HRESULT OleInitialize(LPVOID) {
    return gOleUsers++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize() {
    --gOleUsers;
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
    // An odd code for it, but it is the one that Windows gives.
    if (gOleUsers <= 0) return E_OUTOFMEMORY;
    if (!IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
    if (!target) return E_INVALIDARG;
    if (!gDropTargets.emplace(window, target).second) return DRAGDROP_E_ALREADYREGISTERED;
    target->AddRef();
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
    if (!IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
    return releaseDropTarget(window) ? S_OK : DRAGDROP_E_NOTREGISTERED;
}
