/*
 * Asks the editor for a parameter's name once, in the constructor, and draws the stored copy into
 * its own bitmap, then onto the window with the highlight on top.
 */
#include "editor/generic/CParamName.h"

#include "editor/generic/FittedLabel.h"

namespace fenwix {

CParamName::CParamName(CControlListener* listener, const CRect& size, int tag, CDIB* fontStrip,
                       ParameterTextSource& editor)
    : nControl(size, listener, tag), font(fontStrip) {
    // Starts empty, so the name is empty if the call writes nothing.
    char text[kParameterTextCapacity] = "";
    editor.getParameterName(tag, text);
    name = text;
}

bool CParamName::isTypeOf(std::string_view className) const {
    return className == "CParamName" || nControl::isTypeOf(className);
}

std::unique_ptr<CView> CParamName::newCopy() const {
    return std::make_unique<CParamName>(*this);
}

void CParamName::draw(CDrawContext* context) {
    drawFittedLabel(name, font, firstBitmap());
    firstBitmap().draw(context, getViewSize());
    drawHighlight(context, getViewSize());
    setDirty(false);
}

}  // namespace fenwix
