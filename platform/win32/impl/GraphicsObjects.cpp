/*
 * Keeps surfaces, brushes and fonts in one handle table, behind the GDI calls that create and
 * delete them. The stock objects live in the same table but are left out of the count and are
 * never removed.
 */
#include "win32/impl/GraphicsObjects.h"

#include <algorithm>
#include <new>

#include "win32/impl/HandleTable.h"
#include "win32/impl/System.h"

namespace win32 {
namespace {

constexpr int kBitsPerPixel = 32;
constexpr Pixel kBlack = 0;

// Must stay above the stock objects, which are added to it during static initialisation, in order
// of declaration.
HandleTable<HGDIOBJ, GraphicsObject> gObjects;

const HGDIOBJ kBlackBrush = gObjects.add(Brush{kBlack});
const Selection kStockObjects{gObjects.add(Surface()), kBlackBrush, gObjects.add(LOGFONTA{})};

// The height must be negative, which means rows run from the top down: -100 passes as 100 rows,
// while 100 is refused. It is widened before the sign is turned, because the lowest LONG has no
// positive counterpart.
bool isOurFormat(const BITMAPINFOHEADER& header) {
    const auto isSide = [](std::int64_t side) { return side > 0 && side <= Surface::kLongestSide; };
    return header.biBitCount == kBitsPerPixel && header.biCompression == BI_RGB &&
           isSide(header.biWidth) && isSide(-std::int64_t{header.biHeight});
}

}  // namespace

const Selection& stockObjects() {
    return kStockObjects;
}

GraphicsObject* findGraphicsObject(HGDIOBJ handle) {
    return gObjects.find(handle);
}

int graphicsObjectCount() {
    return gObjects.size() - static_cast<int>(kStockObjects.size());
}

}  // namespace win32

using namespace win32;

HGDIOBJ GetStockObject(int which) {
    return which == BLACK_BRUSH ? kBlackBrush : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    // Deleting a stock object reports success and leaves it in place.
    return std::ranges::count(kStockObjects, object) > 0 || gObjects.remove(object);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return static_cast<HBRUSH>(gObjects.add(Brush{toPixel(colour)}));
}

HFONT CreateFontIndirectA(const LOGFONTA* description) {
    return static_cast<HFONT>(gObjects.add(*description));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE section, DWORD) {
    *bits = nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (section || !isOurFormat(header)) return fail<HBITMAP>(ERROR_INVALID_PARAMETER);
    try {
        const HGDIOBJ bitmap = gObjects.add(Surface(header.biWidth, -header.biHeight));
        *bits = findObject<Surface>(bitmap)->at(0, 0);
        return static_cast<HBITMAP>(bitmap);
    } catch (const std::bad_alloc&) {
        return fail<HBITMAP>(ERROR_NOT_ENOUGH_MEMORY);
    }
}
