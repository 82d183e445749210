/*
 * Owns the DIB section behind an image and fills it from a PNG resource or leaves it zeroed.
 * Loading gives up the old section, finds the resource, lets libpng decode straight into a newly
 * allocated section and then premultiplies the colours in place. The handle, the pixel pointer and
 * the bounds are set together by allocate and cleared together by release. Since allocate
 * overwrites the handle without freeing it, release must come first on an object that may already
 * hold pixels.
 */
#include "vstgui/CBitmap.h"

#include <png.h>
#include <span>

#include "vstgui/CDrawContext.h"
#include "vstgui/ToolkitInstance.h"

namespace {

/// Keeps the size of a bitmap in bytes within an int.
constexpr int kLongestSide = 16384;

std::span<const std::uint8_t> findPng(int resourceId) {
    // Resource numbers have 16 bits; a bigger one would wrap round to another image.
    if (resourceId <= 0 || resourceId > UINT16_MAX) return {};
    const HINSTANCE module = getToolkitInstance();
    const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "PNG");
    if (!resource) return {};
    const void* bytes = LockResource(LoadResource(module, resource));
    // The bytes belong to the loaded module, so there is nothing to free here.
    if (!bytes) return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, resource)};
}

/// Answers whether any pixel is less than opaque.
bool premultiply(std::span<std::uint8_t> bytes) {
    bool translucent = false;
    for (std::size_t i = 0; i < bytes.size(); i += CBitmap::kBytesPerPixel) {
        const int alpha = bytes[i + 3];
        if (alpha == 255) continue;
        translucent = true;
        for (std::uint8_t& channel : bytes.subspan(i, 3)) {
            // Adding 127 rounds to the nearest value: a channel of 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100.
            channel = static_cast<std::uint8_t>((channel * alpha + 127) / 255);
        }
    }
    return translucent;
}

}  // namespace

CBitmap::CBitmap(int resourceId) {
    loadFromResource(resourceId);
}

CBitmap::CBitmap(int width, int height) {
    allocate(width, height);
}

CBitmap::~CBitmap() {
    release();
}

bool CBitmap::loadFromResource(int resourceId) {
    release();
    const std::span<const std::uint8_t> file = findPng(resourceId);
    if (file.empty()) return false;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    image.format = PNG_FORMAT_BGRA;
    // The order matters: allocate sets the pixels and the stride that the decoder is then given.
    const bool decoded = allocate(static_cast<int>(image.width), static_cast<int>(image.height)) &&
                         png_image_finish_read(&image, nullptr, pixels, getStride(), nullptr);
    // Needed when allocate refuses the size, because png_image_finish_read then does not run and
    // cannot free the decoder's state.
    png_image_free(&image);
    if (!decoded) {
        release();
        return false;
    }
    translucent = premultiply({pixels, static_cast<std::size_t>(getStride() * getHeight())});
    return true;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, CPoint offset) const {
    context->drawBitmap(*this, rect, offset);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, CPoint offset) const {
    draw(context, rect, offset);
}

bool CBitmap::allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > kLongestSide || height > kLongestSide) return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 8 * kBytesPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    if (!handle) return false;

    pixels = static_cast<std::uint8_t*>(memory);
    bounds = {0, 0, width, height};
    return true;
}

void CBitmap::release() {
    if (handle) DeleteObject(handle);
    handle = nullptr;
    pixels = nullptr;
    bounds = {};
    translucent = false;
}
