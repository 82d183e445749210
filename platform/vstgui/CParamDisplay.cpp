#include "vstgui/CParamDisplay.h"

#include <array>
#include <charconv>

#include "vstgui/CDrawContext.h"
#include "vstgui/Theme.h"

namespace {

constexpr int kTextMargin = 3;
constexpr int kDecimals = 2;

}  // namespace

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int style)
    : CControl(size, nullptr, -1, background), style(style) {}

bool CParamDisplay::isTypeOf(std::string_view className) const {
    return className == "CParamDisplay" || CControl::isTypeOf(className);
}

void CParamDisplay::draw(CDrawContext* context) {
    // The largest float has 39 digits before the point.
    std::array<char, 48> text{};
    char* const start = text.data();
    char* const end =
        std::to_chars(start, start + text.size(), value, std::chars_format::fixed, kDecimals).ptr;
    drawWithText(context, {start, end});
}

void CParamDisplay::drawWithText(CDrawContext* context, std::string_view text,
                                 const CBitmap* image) {
    const CRect& size = getViewSize();
    if (!image) image = getBackground();
    if (image) {
        image->draw(context, size);
    } else if (!getTransparency()) {
        context->setFillColor(look.backColor);
        context->fillRect(size);
        context->setFrameColor(theme::kBorder);
        if (!(style & kNoFrame)) context->drawRect(size);
    }

    if (!(style & kNoTextStyle)) {
        context->setFont(look.font);
        context->setFontColor(look.fontColor);
        context->drawString(text, size.inset(look.align == kCenterText ? 0 : kTextMargin, 0),
                            look.align);
    }
    setDirty(false);
}

void CParamDisplay::setFont(const CFontDesc& font) {
    look.font = font;
    setDirty();
}

void CParamDisplay::setFontColor(CColor colour) {
    look.fontColor = colour;
    setDirty();
}

void CParamDisplay::setBackColor(CColor colour) {
    look.backColor = colour;
    setDirty();
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align) {
    look.align = align;
    setDirty();
}

void CParamDisplay::setStyle(int newStyle) {
    style = newStyle;
    setDirty();
}
