/*
 * Shows a parameter's text and lets the user type a new one. A left click opens the entry and
 * takes the focus; losing the focus ends it in looseFocus, which either sends the typed text to
 * the editor or fetches the parameter's own text again. beginEdit and endEdit enclose the entry,
 * so both endings must reach endEdit.
 */
#include "editor/generic/CText.h"

#include <string>

#include "editor/generic/FittedLabel.h"
#include "vstgui/CFrame.h"

namespace fenwix {

CText::CText(const CRect& size, CControlListener* listener, int tag, CDIB* fontStrip,
             ParameterTextSource& editor)
    : CTextEdit(size, nullptr, tag),
      texts(editor),
      ownListener(listener),
      font(fontStrip),
      surface(size) {
    fetchText();
    setFont(kNormalFontSmall);
    setFontColor(kBlackCColor);
    setBackColor(kWhiteCColor);
    setDirty();
}

bool CText::isTypeOf(std::string_view className) const {
    return className == "CText" || CTextEdit::isTypeOf(className);
}

std::unique_ptr<CView> CText::newCopy() const {
    return std::make_unique<CText>(*this);
}

void CText::setValue(float newValue) {
    value = newValue;
    fetchText();
}

void CText::draw(CDrawContext* context) {
    if (isEntryOpen()) {
        CTextEdit::draw(context);
        return;
    }
    drawFittedLabel(getText(), font, surface);
    surface.draw(context, getViewSize());
    drawHighlight(context, getViewSize());
    setDirty(false);
}

CMouseEventResult CText::onMouseDown(CPoint /*where*/, int buttons) {
    // A click into an entry that already has the focus must not begin a second edit, which would
    // have no endEdit of its own.
    if ((buttons & kLButton) == 0 || hasFocus()) return kMouseEventNotHandled;
    beginEdit();
    fetchText();
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CText::looseFocus() {
    // The first call just gives up the focus; the frame's call back then finds it gone and does
    // the work below, once.
    if (hasFocus()) {
        // The frame calls back once it has taken the focus away.
        getFrame()->setFocusView(nullptr);
        return;
    }

    CTextEdit::looseFocus();
    if (wasReturnPressed()) {
        // The new value comes straight back and replaces the text.
        const std::string typed = getText();
        texts.setParameterFromText(getTag(), typed.c_str(), false);
        if (ownListener) ownListener->valueChanged(this);
    } else {
        // Fetching again throws away what was typed.
        setValue(value);
        setDirty();
    }
    endEdit();
}

bool CText::hasFocus() const {
    return getFrame() && getFrame()->getFocusView() == this;
}

void CText::fetchText() {
    char text[kParameterTextCapacity] = "";
    texts.getParameterDisplay(getTag(), text, false);
    setText(text);
}

}  // namespace fenwix
