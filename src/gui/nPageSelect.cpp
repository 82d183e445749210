/*
 * Acts as a button by changing `value` during the press and reporting it on release. A press
 * remembers the old value, each move with the left button held chooses between that and
 * `selectedValue`, and the release notifies the listener.
 */
#include "gui/nPageSelect.h"

namespace fenwix {

nPageSelect::nPageSelect(const CRect& size, CControlListener* listener, int tag, int selects)
    : CControl(size, listener, tag), selectedValue(selects) {}

bool nPageSelect::isTypeOf(std::string_view className) const {
    return className == "nPageSelect" || CControl::isTypeOf(className);
}

std::unique_ptr<CView> nPageSelect::newCopy() const {
    return std::make_unique<nPageSelect>(*this);
}

void nPageSelect::draw(CDrawContext* /*context*/) {
    setDirty(false);
}

CMouseEventResult nPageSelect::onMouseDown(CPoint where, int buttons) {
    valueAtPress = value;
    // Handled as a first move, so a left press selects at once without any motion.
    return onMouseMoved(where, buttons);
}

CMouseEventResult nPageSelect::onMouseMoved(CPoint where, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    // With `selects` 3 and an old value of 1, leaving the button gives 1 again and coming back
    // gives 3.
    value = getViewSize().contains(where) ? static_cast<float>(selectedValue) : valueAtPress;
    return kMouseEventHandled;
}

CMouseEventResult nPageSelect::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    notifyListener();
    return kMouseEventHandled;
}

}  // namespace fenwix
