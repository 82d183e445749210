#include "gui/TOptionMenu.h"

#include <cstdint>

namespace fenwix {
namespace {

constexpr std::uint32_t kTitleColour = 0x999999;

}  // namespace

TOptionMenu::TOptionMenu(CControlListener* listener, const CRect& size, int tag, CDIB* fontStrip)
    : COptionMenu(size, listener, tag, nullptr, nullptr, kCheckStyle),
      backdrop(size),
      drawBuffer(size),
      font(fontStrip) {}

void TOptionMenu::draw(CDrawContext* context) {
    backdrop.refresh(*this);
    drawBuffer.copyFrom(backdrop.pixels());
    font.drawString(kTitleColour, getCurrentTitle(), drawBuffer, 0, 0);
    drawBuffer.draw(context, getViewSize());
    setDirty(false);
}

void TOptionMenu::setViewSize(const CRect& rect, bool invalid) {
    COptionMenu::setViewSize(rect, invalid);
    backdrop.expire();
}

}  // namespace fenwix
