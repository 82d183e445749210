/*
 * Edits one line of text in a box laid over its owner. Keys and mouse presses change the
 * LineEditor, after which placeText works out where the text starts and asks for a redraw. Drawing
 * and hit testing both measure from that start, so they agree on where a character lies. Return,
 * Escape or a press outside leads to `finish`, which ends the field's life.
 */
#include "vstgui/EntryField.h"

#include <algorithm>

#include "vst/VstKeyCode.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/Theme.h"

namespace {

constexpr int kLeastWidth = 56;
constexpr int kHeightAroundFont = 6;
constexpr CPoint kPadding{3, 2};
constexpr std::uint8_t kSelectionAlpha = 150;

// Grows evenly on both sides, then is pushed within `bounds`. An owner 40 wide with its left edge
// at 100 gives a box 56 wide that starts at 92.
CRect placeOver(const CTextEdit& owner, const CRect& bounds) {
    const CRect under = owner.getFrameRect();
    const int width = std::max(under.width(), kLeastWidth);
    const int height = std::max(under.height(), owner.getLook().font.size + kHeightAroundFont);
    const CPoint growth((width - under.width()) / 2, (height - under.height()) / 2);
    return CRect::fromSize(under.topLeft() - growth, width, height).movedInside(bounds);
}

}  // namespace

EntryField::EntryField(const CTextEdit& owner, const CRect& bounds)
    : CView(placeOver(owner, bounds)),
      look(owner.getLook()),
      ruler(look.font),
      line(owner.getText(), CTextEdit::kMaxTextLength),
      textLeft(textArea().left) {
    placeText();
}

CRect EntryField::textArea() const {
    return getViewSize().inset(kPadding.x, kPadding.y);
}

int EntryField::widthUpTo(std::size_t position) const {
    return ruler.widthOf(std::string_view(getText()).substr(0, position));
}

// A character is passed once x lies beyond its middle. With characters 8 wide and the text at 10,
// x = 14 gives position 0 and x = 15 gives 1.
std::size_t EntryField::positionAt(int x) const {
    std::size_t position = 0;
    while (position < getText().size() &&
           x - textLeft > (widthUpTo(position) + widthUpTo(position + 1)) / 2) {
        ++position;
    }
    return position;
}

/// A text that fits is aligned; a longer one scrolls no further than the caret needs.
void EntryField::placeText() {
    const CRect area = textArea();
    // The last column is kept free for the caret, which is one pixel wide and may stand after the
    // last character.
    const int lastColumn = area.right - 1;
    const int spare = lastColumn - area.left - widthUpTo(getText().size());
    if (spare >= 0) {
        textLeft = area.left;
        if (look.align == kCenterText) textLeft += spare / 2;
        if (look.align == kRightText) textLeft += spare;
    } else {
        const int caret = widthUpTo(line.getCaret());
        // The first clamp brings the caret into view, the second leaves no gap at either end. With
        // an area from 10 to 111, a text 150 wide and the caret at its end, `spare` is -50 and the
        // text moves from 10 to -40, which puts the caret at 110.
        textLeft = std::clamp(textLeft, area.left - caret, lastColumn - caret);
        textLeft = std::clamp(textLeft, area.left + spare, area.left);
    }
    invalidRect(getViewSize());
}

void EntryField::draw(CDrawContext* context) {
    const CRect& box = getViewSize();
    context->setFillColor(look.backColor);
    context->fillRect(box);
    context->setFrameColor(theme::kAccent);
    context->drawRect(box);

    const CRect area = textArea();
    const auto span = [&](std::size_t from, std::size_t to, int extraWidth) {
        return CRect(textLeft + widthUpTo(from), area.top, textLeft + widthUpTo(to) + extraWidth,
                     area.bottom);
    };
    context->narrowClipRect(box.inset(kPadding.x, 1));

    CColor selection = theme::kAccent;
    selection.alpha = kSelectionAlpha;
    context->setFillColor(selection);
    context->fillRect(span(line.selectionStart(), line.selectionEnd(), 0));

    context->setFont(look.font);
    context->setFontColor(look.fontColor);
    context->drawString(getText(), CPoint(textLeft, ruler.baselineIn(box)));

    context->setFillColor(look.fontColor);
    context->fillRect(span(line.getCaret(), line.getCaret(), 1));
}

CMouseEventResult EntryField::onMouseDown(CPoint where, int buttons) {
    if (!hitTest(where)) {
        // The field is gone after this call, so nothing below may touch a member.
        finish(Outcome::Left);
        return kMouseEventNotHandled;
    }
    if (!(buttons & kLButton)) return kMouseEventHandled;

    // A double click selects everything and turns dragging off, so that a small move before the
    // release does not undo the selection.
    selecting = !(buttons & kDoubleClick);
    if (selecting) {
        line.moveCaret(positionAt(where.x), (buttons & kShift) != 0);
    } else {
        line.selectAll();
    }
    placeText();
    return kMouseEventHandled;
}

CMouseEventResult EntryField::onMouseMoved(CPoint where, int buttons) {
    if (selecting && (buttons & kLButton)) {
        line.moveCaret(positionAt(where.x), true);
        placeText();
    }
    return kMouseEventHandled;
}

CMouseEventResult EntryField::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    selecting = false;
    return kMouseEventHandled;
}

int EntryField::onKeyDown(const VstKeyCode& key) {
    if (key.virt == kKeyReturn) {
        finish(Outcome::Confirmed);
    } else if (key.virt == kKeyEscape) {
        finish(Outcome::Cancelled);
    } else {
        line.applyKey(key);
        placeText();
    }
    // Handled even if the line made nothing of the key.
    return kKeyHandled;
}

/// The field no longer exists when this returns.
void EntryField::finish(Outcome how) {
    // Set before the focus is cleared, because the owner reads the outcome during that call.
    outcome = how;
    getFrame()->setFocusView(nullptr);
}
