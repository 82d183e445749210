/*
 * Types and clicks into a CTextEdit through the window and checks the text, the log and the pixels
 * that result. A click on the control opens a field with its text selected, and Return, Escape or
 * a click elsewhere closes it. Key sequences are written as short strings that play turns into key
 * presses, and after turns a piece of text into the point where the caret would follow it.
 */
#include "FrameFixture.h"
#include "vstgui/CKickButton.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/TextPainter.h"

namespace fenwix::test {
namespace {

class TextEntry : public FrameFixture {
protected:
    static constexpr POINT kOnText{100, 60};
    /// Where left-aligned text starts in the window.
    static constexpr int kTextLeft = 53;

    TextEntry() { edit->setHoriAlign(kLeftText); }

    /// Types `keys`, in which < > [ ] ~ and # stand for Left, Right, Home, End, Backspace and
    /// Delete, and ^ holds Shift for the next key.
    void play(std::string_view keys) {
        constexpr std::string_view kSigns = "<>[]~#";
        constexpr int kCodes[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_BACK, VK_DELETE};
        std::optional<HeldKeys> shift;
        for (const char key : keys) {
            if (key == '^') {
                shift.emplace({VK_SHIFT});
                continue;
            }
            const std::size_t sign = kSigns.find(key);
            sign == kSigns.npos ? window.type({&key, 1}) : window.key(kCodes[sign]);
            // Lets go of Shift after one key, so ^[ is Shift with Home and the next key is plain.
            // The continue above skips this, or Shift would never reach its key.
            shift.reset();
        }
    }

    POINT after(std::string_view text) const {
        // Holds only while the text is left-aligned and not scrolled.
        return {kTextLeft + TextPainter(kNormalFont).widthOf(text), kOnText.y};
    }

    CViewContainer* page = add<CViewContainer>({40, 40, 240, 140});
    CTextEdit* edit = addTo<CTextEdit>(page, {10, 10, 110, 30}, &log, 7, "440 Hz");
};

TEST_F(TextEntry, KeysEditTheTextWhichStartsSelected) {
    // The whole text is selected at first, so 1k5 replaces it, while < drops the selection and
    // puts the caret at the start. In [^>^>8 the two shifted steps select 44, which 8 replaces to
    // give 80 Hz. Tab and the byte E9 are ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"1k5", "1k5"},      {"~", ""},         {"<1", "1440 Hz"},    {">!", "440 Hz!"},
        {"]~~k", "440 k"},   {"[##", "0 Hz"},   {"[~<]#>", "440 Hz"}, {"]<<k", "440 kHz"},
        {"[^>^>8", "80 Hz"}, {"]<<^[A", "AHz"}, {"[>^]#", "4"},       {"]\t\xE9", "440 Hz"},
    };
    for (const auto& [keys, result] : cases) {
        edit->setText("440 Hz");
        window.click(kOnText);
        play(keys);
        window.key(VK_RETURN);
        EXPECT_EQ(edit->getText(), result) << keys;
    }
}

TEST_F(TextEntry, MousePlacesTheCaretAndSelects) {
    window.click(kOnText);
    window.click(after("44"));
    play("1");
    // The text is 4410 Hz by now. The drag starts before Hz and ends outside the field, so k
    // replaces Hz.
    window.drag(after("4410 "), {390, 5});
    play("k\n");
    EXPECT_EQ(edit->getText(), "4410 k");
}

TEST_F(TextEntry, DoubleClickAndControlASelectEverything) {
    window.click(kOnText);
    window.doubleClick(after("44"));
    play("old\n");
    EXPECT_EQ(edit->getText(), "old");

    window.click(kOnText);
    // Drops the initial selection, so that it is Control and A that selects the text again.
    play("]");
    {
        // Lives only to the closing brace, so the text after it is typed without Control.
        const HeldKeys control{VK_CONTROL};
        window.key('A');
    }
    play("new\n");
    EXPECT_EQ(edit->getText(), "new");
}

TEST_F(TextEntry, ReturnConfirmsEscapeCancelsAndAClickElsewhereGoesThrough) {
    window.click(kOnText);
    play("a\n");
    EXPECT_TRUE(edit->wasReturnPressed());
    // A changed text is reported as a value change, although the value itself stays 0.
    EXPECT_EQ(log.take(), "begin 7, 7=0, end 7");

    window.click(kOnText);
    play("b");
    window.key(VK_ESCAPE);
    EXPECT_FALSE(edit->wasReturnPressed());
    EXPECT_EQ(edit->getText(), "a");
    EXPECT_EQ(log.take(), "");

    add<CKickButton>({300, 0, 320, 20}, &log, 8, nullptr);
    window.click(kOnText);
    play("c");
    // One click does both jobs: the field takes its text and ends edit 7 before the button begins
    // edit 8.
    window.click({310, 10});
    EXPECT_FALSE(edit->wasReturnPressed());
    EXPECT_EQ(edit->getText(), "c");
    EXPECT_EQ(log.take(), "begin 7, 7=0, end 7, begin 8, 8=1, 8=0, end 8");
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(TextEntry, LongTextIsLimitedAndScrollsToKeepTheCaretInSight) {
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    window.click(kOnText);
    play(std::string(300, '.'));
    // The dots sit low in the line, so white at this height is the caret, here near the right edge
    // of the field.
    EXPECT_EQ(window.pixel({146, 54}), kWhite);
    EXPECT_EQ(window.pixel({kTextLeft, 54}), 0u);
    play("[");
    EXPECT_EQ(window.pixel({kTextLeft, 54}), kWhite);
    play("\n");
    EXPECT_EQ(edit->getText().size(), CTextEdit::kMaxTextLength);
}

TEST_F(TextEntry, FieldOfATinyControlIsUsableAndStaysInTheWindow) {
    // The control is 10 by 8 pixels in the right corner, so a field at least 50 wide has to reach
    // out to the left.
    add<CTextEdit>({kWidth - 10, 0, kWidth, 8}, &log, 8)->takeFocus();
    const CRect field = frame->getModalView()->getViewSize();
    EXPECT_GE(field.width(), 50);
    EXPECT_GE(field.height(), kNormalFont.size + 4);
    EXPECT_EQ(field.intersection(frame->getSize()), field);
}

TEST_F(TextEntry, OpenFieldGoesWithItsOwner) {
    window.click(kOnText);
    edit->beginEdit();
    // Removes edit along with page, so edit is not used from here on. The removal closes the edit
    // begun above, and no 7=0 appears because the text is not taken over.
    frame->removeView(page);
    play("x\n");
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(window.pixel({50, 50}), 0u);
    EXPECT_EQ(log.take(), "begin 7, end 7");
}

}  // namespace
}  // namespace fenwix::test
