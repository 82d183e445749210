#pragma once

#include <windows.h>

#include <vector>

#include "win32/impl/Geometry.h"
#include "win32/impl/GraphicsObjects.h"
#include "win32/impl/Painting.h"

namespace win32 {

/// Holds handles, never pointers, so that it is safe to use after its window or bitmap has gone.
struct DeviceContext {
    /// Null when it draws into its selected bitmap.
    HWND window = nullptr;

    /// Confines drawing whatever the caller does to the clip: for a paint job, the pieces of its
    /// window's update area, which never overlap.
    std::vector<RECT> limits{kEverywhere};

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

    /// Calls `draw`(part) for each part of `area` that may be drawn on, which from now on counts
    /// as changed. No two parts overlap.
    void claim(const RECT& area, auto draw) const {
        const RECT allowed = intersection(intersection(area, clip), surface().area());
        if (isEmpty(allowed)) return;
        for (const RECT& limit : limits) {
            const RECT claimed = intersection(allowed, limit);
            if (isEmpty(claimed)) continue;
            markDamaged(window, claimed);
            draw(claimed);
        }
    }
};

HDC openContext(HWND window, std::vector<RECT> limits);

/// Sets the last error when there is no such context.
DeviceContext* findContext(HDC handle);
int contextCount();

}  // namespace win32
