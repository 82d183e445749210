/*
 * Keeps a font selected into a memory context for as long as the object lives, so that measuring
 * and drawing use the same one. The constructor relies on the order of the members: the context
 * must exist before the font is selected into it. Drawing leaves no clip region behind.
 */
#include "vstgui/TextPainter.h"

namespace {

HFONT makeFont(const CFontDesc& description) {
    LOGFONTA request{};
    // A negative height asks for the size of the characters, without the internal leading of the
    // line.
    request.lfHeight = -description.size;
    request.lfWeight = FW_NORMAL;
    request.lfCharSet = DEFAULT_CHARSET;
    request.lfQuality = ANTIALIASED_QUALITY;
    // Copies at most one character less than the field holds; the zeroed structure supplies the
    // terminator.
    std::string_view(description.name).copy(request.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&request);
}

}  // namespace

TextPainter::TextPainter(const CFontDesc& font, HBITMAP target)
    : context(target),
      description(font),
      font(makeFont(font)),
      firstFont(SelectObject(context.get(), this->font)) {
    SetBkMode(context.get(), TRANSPARENT);
    GetTextMetricsA(context.get(), &metrics);
}

TextPainter::~TextPainter() {
    // A font must not be deleted while it is selected, so the first one goes back before that.
    SelectObject(context.get(), firstFont);
    DeleteObject(font);
}

bool TextPainter::uses(const CFontDesc& other) const {
    return other.size == description.size && std::string_view(other.name) == description.name;
}

int TextPainter::widthOf(std::string_view text) const {
    if (text.empty()) return 0;
    SIZE extent{};
    GetTextExtentPoint32A(context.get(), text.data(), static_cast<int>(text.size()), &extent);
    return static_cast<int>(extent.cx);
}

int TextPainter::baselineIn(const CRect& rect) const {
    // Centring the capitals looks right; centring the whole line leaves the text too high.
    const int capitalHeight = (description.size * 72 + 50) / 100;
    // For size 20 the capitals count as 14 pixels; in a rectangle from 10 with height 30 the
    // baseline is 10 + 44 / 2 = 32.
    return rect.top + (rect.height() + capitalHeight) / 2;
}

void TextPainter::draw(std::string_view text, CPoint start, CColor colour, const CRect& clip) {
    if (text.empty() || clip.isEmpty()) return;
    const HDC target = context.get();
    IntersectClipRect(target, clip.left, clip.top, clip.right, clip.bottom);
    SetTextColor(target, RGB(colour.red, colour.green, colour.blue));
    // TextOutA takes the top of the line by default, so the ascent is subtracted from the
    // baseline.
    TextOutA(target, start.x, start.y - static_cast<int>(metrics.tmAscent), text.data(),
             static_cast<int>(text.size()));
    // Otherwise the next call would intersect its clip with this one.
    SelectClipRgn(target, nullptr);
    // The rest of the toolkit writes to the bitmap's memory directly.
    GdiFlush();
}
