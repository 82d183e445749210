#include "vstgui/CTextEdit.h"

#include "vstgui/CFrame.h"
#include "vstgui/EntryField.h"

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, int tag, const char* text,
                     CBitmap* background, int style)
    : CTextLabel(size, text, background, style) {
    setListener(listener);
    CControl::setTag(tag);
}

CTextEdit::CTextEdit(const CTextEdit& other) : CTextLabel(other) {}

CTextEdit::~CTextEdit() = default;

bool CTextEdit::isTypeOf(std::string_view className) const {
    return className == "CTextEdit" || CTextLabel::isTypeOf(className);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint /*where*/, int buttons) {
    if (!(buttons & kLButton) || field) return kMouseEventNotHandled;
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int CTextEdit::onKeyDown(const VstKeyCode& key) {
    return field ? field->onKeyDown(key) : kKeyNotHandled;
}

void CTextEdit::takeFocus() {
    if (field || !claimFocus()) return;
    CFrame* frame = getFrame();
    field = std::make_unique<EntryField>(*this, frame->getSize());
    frame->setModalView(field.get());
}

void CTextEdit::looseFocus() {
    returnPressed = false;
    if (!field) return;

    const EntryField::Outcome outcome = field->getOutcome();
    const std::string typed = field->getText();
    field.reset();
    setDirty();

    returnPressed = outcome == EntryField::Outcome::Confirmed;
    if (outcome == EntryField::Outcome::Cancelled || typed == getText()) return;
    setText(typed);
    if (!CControl::getListener()) return;
    const bool wasEditing = isEditing();
    beginEdit();
    notifyListener();
    if (!wasEditing) endEdit();
}

void CTextEdit::removed() {
    field.reset();
    CTextLabel::removed();
}
