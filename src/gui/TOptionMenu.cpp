/*
 * Draws a menu as its current title over the background pixels, composed in an off-screen buffer
 * that is put on screen in a single step.
 */
#include "gui/TOptionMenu.h"

#include <cstdint>

namespace fenwix {
namespace {

constexpr std::uint32_t kTitleColour = 0x999999;

}  // namespace

TOptionMenu::TOptionMenu(CControlListener* listener, const CRect& size, int tag, CDIB* fontStrip)
    : COptionMenu(size, listener, tag, nullptr, nullptr, kCheckStyle),
      background(size),
      drawBuffer(size),
      font(fontStrip) {}

void TOptionMenu::draw(CDrawContext* context) {
    background.refresh(*this);
    // The title goes onto a copy, so the background's own pixels stay without text.
    drawBuffer.copyFrom(background.pixels());
    font.drawString(kTitleColour, getCurrentTitle(), drawBuffer, 0, 0);
    drawBuffer.draw(context, getViewSize());
    setDirty(false);
}

void TOptionMenu::setViewSize(const CRect& rect, bool invalid) {
    COptionMenu::setViewSize(rect, invalid);
    background.expire();
}

}  // namespace fenwix
