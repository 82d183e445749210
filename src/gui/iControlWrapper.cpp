/*
 * Passes the editor's control calls on to an iControl held by reference, which must therefore
 * outlive the wrapper and any copy made by newCopy.
 */
#include "gui/iControlWrapper.h"

namespace fenwix {

iControlWrapper::iControlWrapper(iControl& control)
    : CControl(control.getControlRect()), wrapped(control) {}

bool iControlWrapper::isTypeOf(std::string_view className) const {
    return className == "iControlWrapper" || CControl::isTypeOf(className);
}

std::unique_ptr<CView> iControlWrapper::newCopy() const {
    return std::make_unique<iControlWrapper>(*this);
}

void iControlWrapper::setViewSize(const CRect& rect, bool invalid) {
    // The wrapper is never drawn, so only the wrapped view gets to see `invalid`.
    CControl::setViewSize(rect, false);
    wrapped.setViewSize(rect, invalid);
}

}  // namespace fenwix
