/*
 * Draws a level by splitting its area at a whole number of lights and filling one side from the
 * lit bitmap, the other from the dark one.
 */
#include "vstgui/CVuMeter.h"

#include <algorithm>
#include <cmath>

// At least one light is kept, because `draw` divides by the count.
CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int ledCount,
                   int style)
    : CControl(size, nullptr, -1, onBitmap),
      offBitmap(offBitmap),
      ledCount(std::max(ledCount, 1)),
      horizontal((style & kHorizontal) != 0) {}

void CVuMeter::draw(CDrawContext* context) {
    const CRect& size = getViewSize();
    // With 10 lights, a fraction of 0.53 rounds to 5 lights, so half of the length is lit.
    const double litShare = std::round(static_cast<double>(getFraction()) * ledCount) / ledCount;
    CRect lit = size;
    CRect dark = size;
    if (horizontal) {
        lit.right = dark.left = size.left + static_cast<int>(std::lround(litShare * size.width()));
    } else {
        lit.top = dark.bottom =
            size.bottom - static_cast<int>(std::lround(litShare * size.height()));
    }

    if (getBackground()) getBackground()->draw(context, lit, lit.topLeft() - size.topLeft());
    if (offBitmap) offBitmap->draw(context, dark, dark.topLeft() - size.topLeft());
    setDirty(false);
}
