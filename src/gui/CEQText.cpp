#include "gui/CEQText.h"

#include <string>

#include "core/Text.h"
#include "vstgui/CFrame.h"

namespace fenwix {
namespace {

/// "012 - 808 Kick" without its number is "808 Kick": a name may begin with digits of its own.
std::string withoutLeadingNumber(std::string_view text) {
    constexpr std::string_view kSeparator = " - ";
    const std::string_view number = text.substr(0, text.find_first_not_of("0123456789 -"));
    const std::size_t separator = number.find(kSeparator);
    return std::string(
        text.substr(separator == number.npos ? number.size() : separator + kSeparator.size()));
}

bool startsWithNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" +-.");
    return first != text.npos && text[first] >= '0' && text[first] <= '9';
}

}  // namespace

CEQText::CEQText(const CRect& size, CControlListener* listener, int tag, CDIB* fontStrip,
                 ParameterTextSource* editor, int notifyTag, int band, Mode mode,
                 bool notifyOnEntry)
    : CTextEdit(size, nullptr, tag),
      listener(listener),
      editor(editor),
      hover{notifyTag, band},
      mode(mode),
      notifyOnEntry(notifyOnEntry),
      font(fontStrip),
      background(size),
      drawBuffer(size) {
    // A number and its unit are told apart by colour, so they can stand close together.
    if (mode != Mode::OneColour) font.setSpaceWidth(0);
    fetchText(false);

    // These are the entry field's.
    setFont(kNormalFontSmall);
    setHoriAlign(kCenterText);
    setFontColor(kBlackCColor);
    setBackColor(kWhiteCColor);
}

bool CEQText::setToDefault() {
    beginEdit();
    changeValue(getDefaultValue());
    endEdit();
    return true;
}

void CEQText::setFlags(int newFlags) {
    flags = newFlags;
    setDirty(true);
}

void CEQText::setTextColour(std::uint32_t colour) {
    textColour = colour;
    mode = Mode::OneColour;
}

void CEQText::setInsetBackground(const CDIB* bitmap, int dx, int dy) {
    if (bitmap) background.replaceWith(*bitmap);
    insetOffset = {dx, dy};
    setViewSize(getViewSize().inset(dx, dy));
}

void CEQText::setValue(float newValue) {
    value = newValue;
    fetchText(noteDisplay);
}

CMouseEventResult CEQText::onMouseDown(CPoint where, int buttons) {
    if (isInert()) return kMouseEventNotHandled;
    if (buttons & kApple) return kMouseEventNotImplemented;

    const bool isLeft = (buttons & kLButton) != 0;
    if (isLeft && (buttons & kShift) && (buttons & kControl)) {
        noteDisplay = !noteDisplay;
        setValue(value);
        setDirty(true);
    } else if (isLeft && (buttons & (kControl | kAlt))) {
        setToDefault();
    } else if ((buttons & kDoubleClick) && !hasFocus()) {
        openEntry();
    } else if (buttons & (kLButton | kRButton)) {
        beginDrag(where, buttons);
        return kMouseEventHandled;
    } else {
        return kMouseEventNotHandled;
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CEQText::onMouseMoved(CPoint where, int buttons) {
    if (lastY && (buttons & (kLButton | kRButton))) {
        const float rise = static_cast<float>(*lastY - where.y) / kDragPixelsPerRange;
        lastY = where.y;
        changeValue(value + (isFineDrag(buttons) ? rise / kFineDivisor : rise));

        // Only now that the listener has passed the value on can the editor give its text.
        fetchText(noteDisplay);
    }
    return kMouseEventHandled;
}

CMouseEventResult CEQText::onMouseUp(CPoint where, int buttons) {
    if (lastY) {
        lastY.reset();
        onMouseExited(where, buttons);
        endEdit();
        setCursorVisible(true, true);
    }
    return kMouseEventHandled;
}

CMouseEventResult CEQText::onMouseEntered(CPoint /*where*/, int /*buttons*/) {
    if (flags & kShownOnHover) setFlags(flags & ~kHidden);
    hover.reportEntered(*this);
    return kMouseEventHandled;
}

CMouseEventResult CEQText::onMouseExited(CPoint /*where*/, int buttons) {
    if ((flags & kShownOnHover) && buttons == 0) setFlags(flags | kHidden);
    hover.reportExited(*this);
    return kMouseEventHandled;
}

bool CEQText::onWheel(CPoint where, float distance, int buttons) {
    return !isInert() && turnWheel(*this, where, distance, buttons);
}

void CEQText::looseFocus() {
    setCursorVisible(true, true);
    if (hasFocus()) {
        // The frame calls back here once it has let go.
        getFrame()->setFocusView(nullptr);
        return;
    }

    const std::string textBefore = getText();
    CTextEdit::looseFocus();
    if (wasReturnPressed()) {
        commitEntry();
    } else {
        setText(textBefore);
        fetchText(noteDisplay);
    }
    endEdit();
    setDirty(true);
}

bool CEQText::attached(CViewContainer* parent) {
    background.expire();
    return CTextEdit::attached(parent);
}

void CEQText::setViewSize(const CRect& rect, bool invalid) {
    CTextEdit::setViewSize(rect, invalid);
    background.expire();
}

bool CEQText::hasFocus() const {
    return getFrame() && getFrame()->getFocusView() == this;
}

void CEQText::fetchText(bool asNote) {
    if (!editor) return;
    char text[kParameterTextCapacity];
    copyText(text, sizeof text, getText());
    editor->getParameterDisplay(tag, text, asNote);
    setText(text);
}

void CEQText::beginDrag(CPoint where, int buttons) {
    lastY = where.y;
    beginEdit();
    setCursorVisible(false, true);
    onMouseEntered(where, buttons);
}

void CEQText::openEntry() {
    beginEdit();
    fetchText(false);
    if (stripNumberOnEntry) setText(withoutLeadingNumber(getText()));
    takeFocus();
}

void CEQText::commitEntry() {
    beginEdit();
    if (editor) {
        // Setting the parameter comes back here as setValue, which replaces the control's text.
        const std::string typed = getText();

        // Typing starts from the number even while notes are shown, and "-3 dB" is not the note D.
        editor->setParameterFromText(tag, typed.c_str(), noteDisplay && !startsWithNumber(typed));
        setValue(editor->getParameterValue(tag));
    }
    if (notifyOnEntry) notifyListener();
}

}  // namespace fenwix
