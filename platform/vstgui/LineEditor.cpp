/*
 * Edits a string through two positions, `anchor` and `caret`, which are equal when nothing is
 * selected. Keys arrive in `applyKey` and end in a caret move, a removal or an insertion. Each
 * change to the text finishes in `moveCaret`, which keeps both positions within the new length.
 */
#include "vstgui/LineEditor.h"

#include <utility>

#include "vst/VstKeyCode.h"

LineEditor::LineEditor(std::string text, std::size_t maxLength)
    : text(std::move(text)), maxLength(maxLength), caret(this->text.size()) {}

void LineEditor::applyKey(const VstKeyCode& key) {
    const bool extends = (key.modifier & kModifierShift) != 0;
    // Left or Right without Shift drops a selection by going to its edge, not one step on: with 1
    // to 3 selected, Left gives 1 and Right gives 3.
    const bool collapses = hasSelection() && !extends;
    const std::size_t before = caret > 0 ? caret - 1 : 0;
    const std::size_t after = std::min(caret + 1, text.size());
    switch (key.virt) {
        case kKeyNone: type(key); break;
        case kKeyHome: moveCaret(0, extends); break;
        case kKeyEnd: moveCaret(text.size(), extends); break;
        case kKeyLeft: moveCaret(collapses ? selectionStart() : before, extends); break;
        case kKeyRight: moveCaret(collapses ? selectionEnd() : after, extends); break;
        case kKeyBackspace: erase(before); break;
        case kKeyDelete: erase(after); break;
        default: break;
    }
}

void LineEditor::moveCaret(std::size_t position, bool extendsSelection) {
    caret = std::min(position, text.size());
    if (!extendsSelection) anchor = caret;
}

void LineEditor::selectAll() {
    anchor = 0;
    caret = text.size();
}

void LineEditor::type(const VstKeyCode& key) {
    // Control together with Alt is how some keyboards reach characters such as "@".
    if ((key.modifier & (kModifierControl | kModifierAlt)) == kModifierControl) {
        if (key.character == 'a' || key.character == 'A') selectAll();
        return;
    }
    if (key.character < ' ' || key.character > '~') return;

    // Removing the selection first makes room in a full text; without a selection this removes
    // nothing.
    erase(caret);
    if (text.size() >= maxLength) return;
    text.insert(caret, 1, static_cast<char>(key.character));
    moveCaret(caret + 1, false);
}

/// Removes the selection or, without one, what lies between the caret and `otherEnd`.
void LineEditor::erase(std::size_t otherEnd) {
    // Backspace at 3 puts the anchor at 2, so the character between them goes. At the start of the
    // text both are 0 and nothing does.
    if (!hasSelection()) anchor = otherEnd;
    text.erase(selectionStart(), selectionEnd() - selectionStart());
    moveCaret(selectionStart(), false);
}
