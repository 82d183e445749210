#pragma once

#include "vstgui/CControl.h"

/// A row of lights, of which the value lights a whole number: from the left with kHorizontal in its
/// style, and from the bottom otherwise. The two bitmaps show all of them lit and all of them dark.
class CVuMeter : public CControl {
public:
    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int ledCount,
             int style = kVertical);

    void draw(CDrawContext* context) override;

private:
    Ref<CBitmap> offBitmap;
    int ledCount;
    bool horizontal;
};
