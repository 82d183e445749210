#pragma once

#include <windows.h>

#include <array>
#include <variant>

#include "win32/impl/Surface.h"

namespace win32 {

struct Brush {
    Pixel colour;
};

using GraphicsObject = std::variant<Surface, Brush, LOGFONTA>;

/// One object of each kind, in the order of GraphicsObject's alternatives.
using Selection = std::array<HGDIOBJ, std::variant_size_v<GraphicsObject>>;

/// What a new device context starts with. These can never be deleted.
const Selection& stockObjects();

GraphicsObject* findGraphicsObject(HGDIOBJ handle);

/// Null when the handle is stale or names another kind of object.
template <typename Kind>
Kind* findObject(HGDIOBJ handle) {
    return std::get_if<Kind>(findGraphicsObject(handle));
}

/// Without the stock objects.
int graphicsObjectCount();

}  // namespace win32
