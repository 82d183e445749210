#pragma once

#include "gui/Canvas.h"
#include "vstgui/CBitmap.h"

namespace fenwix {

/// A toolkit bitmap that we can draw on and read pixel by pixel. Reference counted like every
/// toolkit object. UI thread.
class CDIB : public CBitmap, public Canvas {
public:
    using Canvas::kBytesPerPixel;

    /// A PNG resource, with premultiplied alpha. Widgets share these, so nobody draws on one.
    /// Without such a resource the size is 0 x 0.
    explicit CDIB(int resourceNumber);

    /// A blank bitmap, all zero, to draw on. The toolkit copies its current pixels opaquely.
    CDIB(int width, int height);

    /// True for a blank bitmap, false for a resource.
    bool isSection() const { return section; }

    /// Fills `destination` with the pixels of `source` from `origin` on, alpha included. What lies
    /// outside either bitmap is left out.
    void copyRect(const CRect& destination, const CDIB& source, CPoint origin);

    /// The editor's backdrop: the first `fadeRows` rows run from dark grey down to nearly black.
    void fillFade(int fadeRows);

private:
    bool section;
};

}  // namespace fenwix
