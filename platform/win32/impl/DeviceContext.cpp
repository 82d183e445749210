/*
 * Keeps the device contexts in one table and changes their state; drawing code finds them here by
 * handle. A context draws on its window's surface, or without a window on the selected bitmap, and
 * that is looked up anew at each use. DeleteDC or ReleaseDC ends a context and its handle.
 */
#include "win32/impl/DeviceContext.h"

#include <utility>

#include "win32/impl/HandleTable.h"
#include "win32/impl/Painting.h"
#include "win32/impl/System.h"
#include "win32/impl/Window.h"

namespace win32 {
namespace {

// What the clipping calls answer.
constexpr int kNullRegion = 1;
constexpr int kSimpleRegion = 2;

constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

HandleTable<HDC, DeviceContext> gContexts;
Surface gNoSurface;

}  // namespace

Surface& DeviceContext::surface() const {
    // For a destroyed window this gives the empty surface, on which claim finds nothing to draw.
    if (window) return IsWindow(window) ? findWindow(window)->surface : gNoSurface;
    Surface* bitmap = selected<Surface>();
    return bitmap ? *bitmap : gNoSurface;
}

HDC openContext(HWND window, std::vector<RECT> limits) {
    return gContexts.add({window, std::move(limits)});
}

DeviceContext* findContext(HDC handle) {
    DeviceContext* context = gContexts.find(handle);
    return context ? context : fail<DeviceContext*>(ERROR_INVALID_HANDLE);
}

int contextCount() {
    return gContexts.size();
}

}  // namespace win32

using namespace win32;

HDC GetDC(HWND window) {
    return !window || findWindow(window) ? openContext(window, {kEverywhere}) : nullptr;
}

int ReleaseDC(HWND, HDC context) {
    return DeleteDC(context);
}

HDC CreateCompatibleDC(HDC) {
    return openContext(nullptr, {kEverywhere});
}

BOOL DeleteDC(HDC context) {
    return gContexts.remove(context);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* context = findContext(handle);
    const GraphicsObject* chosen = findGraphicsObject(object);
    if (!context || !chosen) return nullptr;
    // Each kind of object has its own slot, given by index(), so a new brush replaces only the
    // brush. The caller gets the handle that was there before.
    return std::exchange(context->selection[chosen->index()], object);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* context = findContext(handle);
    if (!context) return 0;
    context->clip = intersection(context->clip, {left, top, right, bottom});
    return isEmpty(context->clip) ? kNullRegion : kSimpleRegion;
}

int SelectClipRgn(HDC handle, HRGN region) {
    DeviceContext* context = findContext(handle);
    if (!context || region) return 0;
    // Only a null region is accepted, and it lifts the clip but not the limits, so a paint job
    // stays within its update area.
    context->clip = kEverywhere;
    return kSimpleRegion;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DeviceContext* context = findContext(handle);
    return context ? std::exchange(context->textColour, colour) : kInvalidColour;
}

int SetBkMode(HDC handle, int mode) {
    DeviceContext* context = findContext(handle);
    return context ? std::exchange(context->backgroundMode, mode) : 0;
}
