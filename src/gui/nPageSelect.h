#pragma once

#include "vstgui/CControl.h"

namespace fenwix {

/// An invisible button over a part of a page's image. On release it reports `selects` if the
/// pointer is still on it, and the value that it had before if not.
class nPageSelect : public CControl {
public:
    nPageSelect(const CRect& size, CControlListener* listener, int tag, int selects);

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;

private:
    int selectedValue;
    float valueAtPress = 0;
};

}  // namespace fenwix
