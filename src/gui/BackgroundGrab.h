#pragma once

#include "gui/CDIB.h"
#include "gui/OffscreenBitmap.h"
#include "vstgui/CView.h"

namespace fenwix {

/// Which of its ancestors' backgrounds a view may copy from.
enum class BitmapKind { Any = -1, Resource = 0, Blank = 1 };

/// Copies what lies under `view` in the nearest ancestor's background of that kind to the top-left
/// corner of `destination`, which may be null. Answers that background, or null if there is none.
/// What the background does not reach keeps its pixels.
CDIB* copyParentBackground(const CView& view, CDIB* destination, BitmapKind kind);

/// What lies under a widget that draws opaquely, taken from a generated background when it is next
/// needed. Putting that off lets the editor finish moving and resizing the pages first.
class GrabbedBackground {
public:
    explicit GrabbedBackground(const CRect& size) : bitmap(size) {}

    /// The widget, or something that it sits on, has moved.
    void expire() { grabPending = true; }

    /// Grabs if that is due, and answers whether it was.
    bool refresh(const CView& view);

    /// Shows `source` from now on, wherever the widget goes.
    void replaceWith(const CDIB& source);

    const CDIB& pixels() const { return bitmap; }

private:
    OffscreenBitmap bitmap;
    bool grabPending = true;
    bool isReplaced = false;
};

}  // namespace fenwix
