#pragma once

#include "vstgui/CControl.h"

namespace fenwix {

/// A strip that repeats its background from left to right, and swallows clicks.
class nTiled : public CControl {
public:
    nTiled(const CRect& size, int tag, CBitmap* tile);

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
};

}  // namespace fenwix
