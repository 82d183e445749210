#pragma once

#include "gui/CHighlightControl.h"
#include "gui/OffscreenBitmap.h"
#include "vstgui/CKnob.h"

namespace fenwix {

/// The generic editor's knob, which needs no image: a grey arc and a white pointer.
class CLineDial : public CKnob, public CHighlightControl {
public:
    CLineDial(CControlListener* listener, const CRect& size, int tag);

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;
    void draw(CDrawContext* context) override;

private:
    int radius() const { return surface.columns() / 2 - 2; }
    void drawScale();
    void drawPointer();

    OffscreenBitmap surface;
};

}  // namespace fenwix
