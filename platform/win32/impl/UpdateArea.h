#pragma once

#include <windows.h>

#include <vector>

#include "win32/impl/Geometry.h"

namespace win32 {

/// The pixels that await WM_PAINT. As in Win32, this is a region and not its bounding box, so that
/// a window painted in a few small places copies no more than those.
class UpdateArea {
public:
    /// Adds whatever of `rect` is not in the area already.
    void add(const RECT& rect);

    bool isEmpty() const { return pieces.empty(); }

    /// The smallest rectangle that holds it, as rcPaint gives it.
    RECT bounds() const;

    /// Its parts inside `area`, which never overlap.
    std::vector<RECT> within(const RECT& area) const;

private:
    /// No two of them overlap, so drawing that blends reaches each pixel once.
    std::vector<RECT> pieces;
};

}  // namespace win32
