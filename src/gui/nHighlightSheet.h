#pragma once

#include "gui/OffscreenBitmap.h"
#include "gui/nPage.h"

namespace fenwix {

/// A panel for one band's controls. It always shows, and lights up while its value is its band.
class nHighlightSheet : public nPage {
public:
    /// `highlightStrip` holds the lit looks side by side, each of the sheet's size, and this sheet
    /// uses the one numbered `frameNumber`. It may be null and is not owned.
    nHighlightSheet(const CRect& size, int tag, int frameNumber, int band, CDIB* highlightStrip);

    bool isActive() const { return getValue() == static_cast<float>(sheetBand); }

    /// Copies the part of the lit look that lies under a child to the corner of `destination`.
    void copyHighlightUnder(const CView& child, CDIB& destination) const;

    void setValue(float value) override;
    bool attached(CViewContainer* parent) override;
    void drawBackgroundRect(CDrawContext* context, const CRect& updateRect) override;

    /// The first child stands in wherever there is none, so the whole sheet operates it.
    CView* getViewAt(CPoint where, bool deep = false) override;

private:
    CPoint highlightOrigin() const { return {getWidth() * stripFrame, 0}; }

    int stripFrame;
    int sheetBand;
    OffscreenBitmap grabbedBackground;
    CDIB* strip;
};

}  // namespace fenwix
