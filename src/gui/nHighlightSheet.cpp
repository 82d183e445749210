/*
 * Draws a panel lit or plain, depending on whether its value equals its band. The lit look is cut
 * out of a strip, and the plain one is the background grabbed from the parent on attaching. A
 * changed value only marks the sheet dirty; the choice between the looks is made when it is drawn.
 */
#include "gui/nHighlightSheet.h"

#include "gui/BackgroundGrab.h"
#include "vstgui/CDrawContext.h"

namespace fenwix {

nHighlightSheet::nHighlightSheet(const CRect& size, int tag, int frameNumber, int band,
                                 CDIB* highlightStrip)
    : nPage(size, tag, 0),
      stripFrame(frameNumber),
      sheetBand(band),
      grabbedBackground(size),
      strip(highlightStrip) {}

void nHighlightSheet::copyHighlightUnder(const CView& child, CDIB& destination) const {
    if (!strip) return;
    const CRect& place = child.getViewSize();
    // For frame 2 of a sheet 200 wide, a child at (10, 5) is copied from (410, 5) in the strip.
    destination.copyRect(place.movedTo({}), *strip, highlightOrigin() + place.topLeft());
}

void nHighlightSheet::setValue(float value) {
    if (value == getValue()) return;
    // nPage::setValue is bypassed on purpose: with page number 0 it would hide the sheet at any
    // value but 0.
    iControl::setValue(value);
    setDirty(true);
}

bool nHighlightSheet::attached(CViewContainer* parent) {
    if (!nPage::attached(parent)) return false;
    copyParentBackground(*this, &grabbedBackground, BitmapKind::Any);
    return true;
}

void nHighlightSheet::drawBackgroundRect(CDrawContext* context, const CRect& updateRect) {
    const CDrawContext::SavedState saved(*context);
    context->narrowClipRect(updateRect);

    const CRect bounds = getViewSize().movedTo({});
    if (isActive() && strip) {
        strip->drawTransparent(context, bounds, highlightOrigin());
    } else {
        grabbedBackground.drawTransparent(context, bounds);
    }
}

CView* nHighlightSheet::getViewAt(CPoint where, bool deep) {
    CView* view = nPage::getViewAt(where, deep);
    return view ? view : getView(0);
}

}  // namespace fenwix
