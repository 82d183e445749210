/*
 * Keeps the registered window classes in one list, searched by name. A name can be registered once
 * at a time, and a class can go only when its windowCount, which the window code raises and
 * lowers, is back at 0.
 */
#include "win32/impl/WindowClasses.h"

#include <algorithm>
#include <list>

#include "win32/impl/System.h"

namespace win32 {
namespace {

/// Where Windows starts numbering registered names.
constexpr ATOM kFirstAtom = 0xC000;

// A list, because each window holds a pointer to its class: a vector would move the entries as it
// grew.
std::list<WindowClass> gClasses;

}  // namespace

WindowClass* findWindowClass(LPCSTR name) {
    // Such a value is a small number in place of a pointer, and comparing it as text would read
    // from a bad address.
    if (IS_INTRESOURCE(name)) return nullptr;
    const auto found = std::ranges::find_if(
        gClasses, [name](const WindowClass& entry) { return isSameName(entry.name, name); });
    return found == gClasses.end() ? nullptr : &*found;
}

int windowClassCount() {
    return static_cast<int>(gClasses.size());
}

}  // namespace win32

using namespace win32;

ATOM RegisterClassExA(const WNDCLASSEXA* description) {
    if (description->cbSize != sizeof(WNDCLASSEXA) || !description->lpfnWndProc ||
        IS_INTRESOURCE(description->lpszClassName)) {
        return fail<ATOM>(ERROR_INVALID_PARAMETER);
    }
    if (findWindowClass(description->lpszClassName)) return fail<ATOM>(ERROR_CLASS_ALREADY_EXISTS);

    gClasses.push_back({description->lpszClassName, description->style, description->lpfnWndProc,
                        description->hbrBackground});
    return static_cast<ATOM>(kFirstAtom + gClasses.size());
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE) {
    const WindowClass* found = findWindowClass(name);
    if (!found) return fail(ERROR_CLASS_DOES_NOT_EXIST);
    if (found->windowCount > 0) return fail(ERROR_CLASS_HAS_WINDOWS);

    // The class owns its background brush, as in Win32, so the two go together.
    DeleteObject(found->background);
    gClasses.remove_if([found](const WindowClass& entry) { return &entry == found; });
    return TRUE;
}

// Loads nothing: the name pointer itself serves as the handle, so null gives null.
HICON LoadIconA(HINSTANCE, LPCSTR name) {
    return reinterpret_cast<HICON>(const_cast<LPSTR>(name));
}

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) {
    return LoadIconA(module, name);
}
