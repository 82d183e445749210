#pragma once

#include <string>

#include "vstgui/CParamDisplay.h"
#include "vstgui/CView.h"
#include "vstgui/LineEditor.h"
#include "vstgui/TextPainter.h"

class CTextEdit;

/// The box that a CTextEdit is typed into, as the frame's modal view. It ends the entry by clearing
/// the frame's focus, upon which its owner asks it for the outcome and destroys it.
class EntryField : public CView {
public:
    enum class Outcome { Left, Confirmed, Cancelled };

    /// Lies over `owner`, enlarged if that is too small to type in, and within `bounds`.
    EntryField(const CTextEdit& owner, const CRect& bounds);

    const std::string& getText() const { return line.getText(); }
    Outcome getOutcome() const { return outcome; }

    void draw(CDrawContext* context) override;

    /// A press outside ends the entry and is not handled, so it reaches what was clicked.
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    int onKeyDown(const VstKeyCode& key) override;

private:
    CRect textArea() const;
    int widthUpTo(std::size_t position) const;
    std::size_t positionAt(int x) const;
    void placeText();
    void finish(Outcome how);

    CParamDisplay::Look look;
    TextPainter ruler;
    LineEditor line;
    /// Where the text starts, which is left of the box when it has been scrolled.
    int textLeft;
    bool selecting = false;
    Outcome outcome = Outcome::Left;
};
