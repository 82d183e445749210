#pragma once

#include <windows.h>
#include <cstdint>

#include "vstgui/CBaseObject.h"
#include "vstgui/Geometry.h"

class CDrawContext;

/// An image in a DIB section: four bytes a pixel in the order blue, green, red, alpha, rows from
/// the top down and without gaps. A bitmap without pixels is 0 x 0 and draws nothing.
/// UI thread.
class CBitmap : public CBaseObject {
public:
    static constexpr int kBytesPerPixel = 4;

    CBitmap() = default;

    /// See loadFromResource.
    explicit CBitmap(int resourceId);

    /// Every byte starts at zero. The bitmap is opaque: its alpha bytes mean nothing. It has no
    /// pixels when a side is not positive or the memory cannot be had.
    CBitmap(int width, int height);

    ~CBitmap() override;

    /// Replaces the pixels with the "PNG" resource of that number in the toolkit's module, with the
    /// colours premultiplied by alpha. A missing or damaged resource leaves no pixels.
    bool loadFromResource(int resourceId);

    int getWidth() const { return bounds.right; }
    int getHeight() const { return bounds.bottom; }
    const CRect& getBounds() const { return bounds; }

    /// The first byte of the top row, or null. What is written here is what `draw` shows.
    std::uint8_t* getBits() { return pixels; }
    const std::uint8_t* getBits() const { return pixels; }

    /// Bytes from one row to the next.
    int getStride() const { return getWidth() * kBytesPerPixel; }

    HBITMAP getHandle() const { return handle; }

    /// Whether drawing blends the bitmap by its alpha bytes instead of copying it.
    bool hasAlpha() const { return translucent; }

    /// Fills `rect` with the part of the bitmap that starts at `offset`. Whatever of `rect` the
    /// bitmap does not reach is left alone.
    void draw(CDrawContext* context, const CRect& rect, CPoint offset = {}) const;

    /// The same as `draw`: an image's own alpha channel is the only transparency there is.
    void drawTransparent(CDrawContext* context, const CRect& rect, CPoint offset = {}) const;

private:
    bool allocate(int width, int height);
    void release();

    HBITMAP handle = nullptr;
    std::uint8_t* pixels = nullptr;
    CRect bounds;
    bool translucent = false;
};
