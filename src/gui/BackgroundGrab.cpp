/*
 * Finds an ancestor's background and copies the part under a view, with GrabbedBackground delaying
 * that until refresh().
 */
#include "gui/BackgroundGrab.h"

#include "vstgui/CViewContainer.h"

namespace fenwix {
namespace {

bool isOfKind(const CDIB& bitmap, BitmapKind kind) {
    return kind == BitmapKind::Any || bitmap.isSection() == (kind == BitmapKind::Blank);
}

}  // namespace

CDIB* copyParentBackground(const CView& view, CDIB* destination, BitmapKind kind) {
    CPoint origin = view.getViewSize().topLeft();
    for (CView* ancestor = view.getParentView(); ancestor; ancestor = ancestor->getParentView()) {
        auto* source = dynamic_cast<CDIB*>(ancestor->getBackground());
        if (source && isOfKind(*source, kind)) {
            if (destination) destination->copyRect(view.getViewSize().movedTo({}), *source, origin);
            return source;
        }
        // Positions are relative to the parent, so each step up adds the ancestor's own corner: 5
        // within a page at 20 becomes 25.
        origin = origin + ancestor->getViewSize().topLeft();
    }
    return nullptr;
}

bool GrabbedBackground::refresh(const CView& view) {
    // A replacement ends grabbing for good, even after expire().
    if (!grabPending || isReplaced) return false;
    copyParentBackground(view, &bitmap, BitmapKind::Blank);
    grabPending = false;
    return true;
}

void GrabbedBackground::replaceWith(const CDIB& source) {
    bitmap.copyFrom(source);
    isReplaced = true;
}

}  // namespace fenwix
