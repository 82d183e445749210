/*
 * Gives a container a bitmap of its own as background and fills it from the parent once attaching
 * has succeeded.
 */
#include "gui/nCGViewContainer.h"

#include "gui/BackgroundGrab.h"

namespace fenwix {

nCGViewContainer::nCGViewContainer(const CRect& size, bool hide)
    : CGViewContainer(size, nullptr, hide),
      ownBackground(makeRef<CDIB>(size.width(), size.height())) {
    CGViewContainer::setBackground(ownBackground.get());
}

bool nCGViewContainer::attached(CViewContainer* parent) {
    if (!CGViewContainer::attached(parent)) return false;
    // If the base fails to attach, the bitmap stays as it was.
    copyParentBackground(*this, ownBackground.get(), BitmapKind::Any);
    return true;
}

}  // namespace fenwix
