#include "vstgui/CTextLabel.h"

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, int style)
    : CParamDisplay(size, background, style),
      labelText(std::string_view(text ? text : "").substr(0, kMaxTextLength)) {}

bool CTextLabel::isTypeOf(std::string_view className) const {
    return className == "CTextLabel" || CParamDisplay::isTypeOf(className);
}

void CTextLabel::draw(CDrawContext* context) {
    drawWithText(context, labelText);
}

void CTextLabel::setText(std::string_view text) {
    text = text.substr(0, kMaxTextLength);
    if (text == labelText) return;
    labelText = text;
    setDirty();
}
