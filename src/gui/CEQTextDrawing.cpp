#include "gui/CEQText.h"

#include "gui/nHighlightSheet.h"

namespace fenwix {
namespace {

/// The rows of the font's digits and capitals.
constexpr int kInkHeight = 7;

struct TextColours {
    std::uint32_t number;
    std::uint32_t unit;
};

constexpr TextColours kBrightColours{0xFFFFFF, 0xA68557};
constexpr TextColours kDimmedColours{0x888888, 0x7B6340};
constexpr std::uint32_t kFrameColour = 0xA1885C;

std::string_view numberOf(std::string_view text) {
    return text.substr(0, text.find_first_not_of("0123456789.-"));
}

}  // namespace

void CEQText::draw(CDrawContext* context) {
    if (isEntryOpen()) {
        CTextEdit::draw(context);
        return;
    }
    setDirty(false);
    if (isInert()) return;

    drawBackground();
    if (mode == Mode::OneColour || noteDisplay) {
        drawOneColour();
    } else if (mode == Mode::FramedNumber) {
        drawFramedNumber();
    } else {
        drawNumberAndUnit();
    }
    drawBuffer.draw(context, getViewSize(), insetOffset);
    drawHighlight(context, getViewSize());
}

const nHighlightSheet* CEQText::sheet() const {
    return dynamic_cast<const nHighlightSheet*>(getParentView());
}

void CEQText::drawBackground() {
    background.refresh(*this);
    drawBuffer.copyFrom(background.pixels());
    if (sheet() && sheet()->isActive()) sheet()->copyHighlightUnder(*this, drawBuffer);
}

void CEQText::drawOneColour() {
    std::string_view text = getText();
    while (truncateToFit && font.getStringWidth(text) > drawBuffer.columns()) text.remove_suffix(1);
    drawText(text, centredLeft(text), textColour);
}

void CEQText::drawNumberAndUnit() {
    const TextColours& colours = sheet() && !sheet()->isActive() ? kDimmedColours : kBrightColours;
    const std::string_view text = getText();
    const std::string_view number = numberOf(text);
    const int left = centredLeft(text);
    drawText(number, left, colours.number);
    drawText(text.substr(number.size()), left + font.getStringWidth(number), colours.unit);
}

void CEQText::drawFramedNumber() {
    const int right = drawBuffer.columns() - 1;
    const int bottom = drawBuffer.rows() - 1;
    drawBuffer.clear();
    drawBuffer.drawPixelLine(0, 0, right, 0, kFrameColour);
    drawBuffer.drawPixelLine(0, bottom, right, bottom, kFrameColour);
    drawBuffer.drawPixelLine(0, 0, 0, bottom, kFrameColour);
    drawBuffer.drawPixelLine(right, 0, right, bottom, kFrameColour);

    const std::string_view number = numberOf(getText());
    drawText(number, centredLeft(number), kBrightColours.number);
}

void CEQText::drawText(std::string_view text, int x, std::uint32_t colour) {
    font.drawString(colour, text, drawBuffer, x, (drawBuffer.rows() - kInkHeight) / 2);
}

int CEQText::centredLeft(std::string_view text) const {
    return (drawBuffer.columns() - font.getStringWidth(text)) / 2;
}

}  // namespace fenwix
