#include "win32/impl/GraphicsObjects.h"

#include <algorithm>
#include <new>

#include "win32/impl/HandleTable.h"
#include "win32/impl/System.h"

namespace win32 {
namespace {

constexpr int kBitsPerPixel = 32;
constexpr Pixel kBlack = 0;
constexpr LONG kSystemFontHeight = -12;

LOGFONTA systemFont() {
    LOGFONTA font{};
    font.lfHeight = kSystemFontHeight;
    return font;
}

HandleTable<HGDIOBJ, GraphicsObject> gObjects;

const HGDIOBJ kBlackBrush = gObjects.add(Brush{kBlack});
const Selection kStockObjects{gObjects.add(Surface()), gObjects.add(Pen{kBlack, 1, false}),
                              kBlackBrush, gObjects.add(systemFont())};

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
    return std::ranges::count(kStockObjects, object) > 0 || gObjects.remove(object);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return static_cast<HBRUSH>(gObjects.add(Brush{toPixel(colour)}));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    width = std::clamp(width, 1, Surface::kLongestSide);
    // As on Windows, only the thinnest pen can be dotted.
    const bool isDotted = style == PS_DOT && width == 1;
    return static_cast<HPEN>(gObjects.add(Pen{toPixel(colour), width, isDotted}));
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

int GetObjectA(HANDLE object, int size, LPVOID description) {
    constexpr int kSize = sizeof(BITMAP);
    Surface* bitmap = findObject<Surface>(object);
    if (!bitmap || size < kSize) return 0;
    *static_cast<BITMAP*>(description) = {.bmType = 0,
                                          .bmWidth = bitmap->width(),
                                          .bmHeight = bitmap->height(),
                                          .bmWidthBytes = bitmap->width() * LONG{sizeof(Pixel)},
                                          .bmPlanes = 1,
                                          .bmBitsPixel = kBitsPerPixel,
                                          .bmBits = bitmap->at(0, 0)};
    return kSize;
}

int GetDIBits(HDC, HBITMAP handle, UINT firstRow, UINT rowCount, LPVOID bits, BITMAPINFO* info,
              UINT) {
    const Surface* bitmap = findObject<Surface>(handle);
    if (!bitmap || !bits || firstRow != 0 || !isOurFormat(info->bmiHeader) ||
        info->bmiHeader.biWidth != bitmap->width()) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    const auto rows = static_cast<int>(std::min<std::int64_t>(rowCount, bitmap->height()));
    const auto* first = reinterpret_cast<const BYTE*>(bitmap->at(0, 0));
    std::copy_n(first, sizeof(Pixel) * bitmap->width() * rows, static_cast<BYTE*>(bits));
    return rows;
}
