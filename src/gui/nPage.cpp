/*
 * Joins a view container with an iControl, two bases that share several setters. The overrides
 * lead a call through either base to the container, while setValue stores the value and then shows
 * or hides the page.
 */
#include "gui/nPage.h"

namespace fenwix {

// Only page 0 starts visible, which agrees with the initial value of 0.
nPage::nPage(const CRect& size, int tag, int pageNumber, CBitmap* background)
    : CGViewContainer(size, background, pageNumber != 0), iControl(tag, size), number(pageNumber) {}

void nPage::setValue(float value) {
    iControl::setValue(value);
    setHidden(value != static_cast<float>(number));
}

void nPage::setDirty(bool isDirty) {
    CGViewContainer::setDirty(isDirty);
}

void nPage::setViewSize(const CRect& rect, bool invalid) {
    CGViewContainer::setViewSize(rect, invalid);
}

void nPage::setMouseableArea(const CRect& rect) {
    CGViewContainer::setMouseableArea(rect);
}

void nPage::setBackground(CBitmap* bitmap) {
    CGViewContainer::setBackground(bitmap);
    setDirty(true);
}

}  // namespace fenwix
