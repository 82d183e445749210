#include <windows.h>

#include <algorithm>
#include <string_view>

#include "win32/impl/DeviceContext.h"
#include "win32/impl/Typeface.h"

using namespace win32;

namespace {

constexpr Pixel kTextBackground = 0xFFFFFF;

Typeface* typefaceOf(HDC handle) {
    const DeviceContext* context = findContext(handle);
    const LOGFONTA* font = context ? context->selected<LOGFONTA>() : nullptr;
    return font ? Typeface::find(*font) : nullptr;
}

std::string_view textOf(LPCSTR text, int length) {
    return {text, static_cast<std::size_t>(std::max(length, 0))};
}

void drawGlyph(const DeviceContext& context, const Glyph& glyph, std::int64_t penX,
               std::int64_t baseline) {
    const RECT place = shifted(glyph.bounds, penX, baseline);
    const Pixel colour = toPixel(context.textColour);
    Surface& surface = context.surface();
    context.claim(place, [&](const RECT& area) {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const int index = (y - place.top) * widthOf(place) + x - place.left;
                surface.tint(x, y, colour, glyph.coverage[index]);
            }
        }
    });
}

}  // namespace

BOOL TextOutA(HDC handle, int x, int y, LPCSTR characters, int length) {
    Typeface* typeface = typefaceOf(handle);
    if (!typeface) return FALSE;
    const DeviceContext& context = *findContext(handle);
    const std::string_view text = textOf(characters, length);
    const TEXTMETRICA metrics = typeface->metrics();
    const RECT line = rectAt(x, y, typeface->widthOf(text), metrics.tmHeight);
    const std::int64_t baseline = std::int64_t{y} + metrics.tmAscent;

    if (context.backgroundMode == OPAQUE) {
        context.claim(line,
                      [&](const RECT& area) { context.surface().fill(area, kTextBackground); });
    }
    std::int64_t penX = x;
    for (const char character : text) {
        const Glyph& glyph = typeface->glyph(character);
        drawGlyph(context, glyph, penX, baseline);
        penX += glyph.advance;
    }
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC context, LPCSTR text, int length, SIZE* size) {
    Typeface* typeface = typefaceOf(context);
    if (!typeface) return FALSE;
    *size = {typeface->widthOf(textOf(text, length)), typeface->metrics().tmHeight};
    return TRUE;
}

BOOL GetTextMetricsA(HDC context, TEXTMETRICA* metrics) {
    const Typeface* typeface = typefaceOf(context);
    if (!typeface) return FALSE;
    *metrics = typeface->metrics();
    return TRUE;
}
