#pragma once

#include <windows.h>

#include "win32/impl/Geometry.h"
#include "win32/impl/GraphicsObjects.h"

namespace win32 {

/// Holds handles, never pointers, so that it is safe to use after its window or bitmap has gone.
struct DeviceContext {
    /// Null when it draws into its selected bitmap.
    HWND window = nullptr;

    /// Confines drawing whatever the caller does to the clip.
    RECT limit = kEverywhere;

    RECT clip = kEverywhere;
    Selection selection = stockObjects();
    COLORREF textColour = RGB(0, 0, 0);
    int backgroundMode = OPAQUE;

    /// Null when the object has been deleted.
    template <typename Kind>
    Kind* selected() const {
        for (const HGDIOBJ handle : selection) {
            if (Kind* object = findObject<Kind>(handle)) return object;
        }
        return nullptr;
    }

    /// An empty surface when there is nothing to draw on.
    Surface& surface() const;

    /// The part of `area` that may be drawn on, which from now on counts as changed.
    RECT claim(const RECT& area) const;
};

HDC openContext(HWND window, const RECT& limit);

/// Sets the last error when there is no such context.
DeviceContext* findContext(HDC handle);
int contextCount();

}  // namespace win32
