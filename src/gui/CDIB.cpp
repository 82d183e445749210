#include "gui/CDIB.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace fenwix {

CDIB::CDIB(int resourceNumber) : CBitmap(resourceNumber), section(false) {
    setPixels(getBits(), getWidth(), getHeight(), getStride(), Order::ByRows);
}

CDIB::CDIB(int width, int height) : CBitmap(width, height), section(true) {
    setPixels(getBits(), getWidth(), getHeight(), getStride(), Order::ByRows);
}

void CDIB::copyRect(const CRect& destination, const CDIB& source, CPoint origin) {
    const CPoint shift = origin - destination.topLeft();
    const CRect area =
        destination.intersection(getBounds()).intersection(source.getBounds().movedBy(-shift));
    if (area.isEmpty()) return;
    for (int row = area.top; row < area.bottom; ++row) {
        std::memmove(pixel(area.left, row), source.pixel(area.left + shift.x, row + shift.y),
                     static_cast<std::size_t>(area.width()) * kBytesPerPixel);
    }
}

void CDIB::fillFade(int fadeRows) {
    constexpr int kTopGrey = 58;
    for (int row = 0; row < std::min(fadeRows, rows()); ++row) {
        std::fill_n(pixel(0, row), getStride(), (fadeRows - row) * kTopGrey / fadeRows);
    }
}

}  // namespace fenwix
