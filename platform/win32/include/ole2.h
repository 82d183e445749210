#pragma once

// As much of OLE as it takes to make a window a drop target. Nothing here starts a drag.
// UI thread.

#include <windows.h>

#define STDMETHODCALLTYPE

using HRESULT = LONG;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr auto E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr auto E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr auto E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr auto DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100);
constexpr auto DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101);
constexpr auto DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);

constexpr DWORD DROPEFFECT_NONE = 0;

constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}

/// Names an interface. Only the first field of the real identifier is kept: it tells ours apart.
struct IID {
    DWORD Data1;

    bool operator==(const IID&) const = default;
};
using REFIID = const IID&;

constexpr IID IID_IUnknown{0};
constexpr IID IID_IDropTarget{0x122};

struct POINTL {
    LONG x;
    LONG y;
};

struct IDataObject;

struct WIN32_EXPORT IUnknown {
    virtual HRESULT QueryInterface(REFIID id, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

struct WIN32_EXPORT IDropTarget : IUnknown {
    virtual HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) = 0;
};

extern "C" {

/// Counted: S_OK the first time and S_FALSE after that, each to be undone by OleUninitialize.
WIN32_EXPORT HRESULT OleInitialize(LPVOID reserved);
WIN32_EXPORT void OleUninitialize();

/// Holds a reference to `target` until it is revoked. Fails unless OLE is initialised.
WIN32_EXPORT HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
WIN32_EXPORT HRESULT RevokeDragDrop(HWND window);
}
