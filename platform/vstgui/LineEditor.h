#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

struct VstKeyCode;

/// A line of text with a caret and a selection, and what the editing keys do to them. Positions
/// lie between characters, from 0 to the length.
class LineEditor {
public:
    /// All of the text starts selected, so that typing replaces it.
    LineEditor(std::string text, std::size_t maxLength);

    const std::string& getText() const { return text; }
    std::size_t getCaret() const { return caret; }
    std::size_t selectionStart() const { return std::min(anchor, caret); }
    std::size_t selectionEnd() const { return std::max(anchor, caret); }

    /// Only printable ASCII is typed: the product's fonts and files agree on nothing more.
    void applyKey(const VstKeyCode& key);

    void moveCaret(std::size_t position, bool extendsSelection);
    void selectAll();

private:
    void type(const VstKeyCode& key);
    void erase(std::size_t otherEnd);
    bool hasSelection() const { return anchor != caret; }

    std::string text;
    std::size_t maxLength;
    /// The end of the selection that stays put.
    std::size_t anchor = 0;
    std::size_t caret;
};
