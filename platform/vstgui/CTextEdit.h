#pragma once

#include <memory>

#include "vstgui/CTextLabel.h"

class EntryField;

/// A line of text that a click opens for typing, in a field that floats over it in its font and
/// colours. The control is the frame's focus view exactly while the field is open. Return, Escape,
/// a click elsewhere and the loss of the keyboard all end the entry by taking the focus away.
class CTextEdit : public CTextLabel {
public:
    CTextEdit(const CRect& size, CControlListener* listener, int tag, const char* text = nullptr,
              CBitmap* background = nullptr, int style = 0);
    CTextEdit(const CTextEdit& other);
    ~CTextEdit() override;

    bool isTypeOf(std::string_view className) const override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    int onKeyDown(const VstKeyCode& key) override;

    /// Becomes the focus view and opens the field with all of the text selected. Returns at once.
    void takeFocus() override;

    /// Closes the field and, unless Escape ended the entry, takes its text. A changed text is
    /// reported in an edit if the constructor was given a listener. An edit that a subclass opened
    /// stays open.
    void looseFocus() override;

    void removed() override;

    bool isEntryOpen() const { return field != nullptr; }

    /// After CTextEdit::looseFocus: whether that call closed an entry that Return had confirmed.
    bool wasReturnPressed() const { return returnPressed; }

private:
    std::unique_ptr<EntryField> field;
    bool returnPressed = false;
};
