#pragma once

#include "vstgui/CMovieButton.h"

namespace fenwix {

/// A two-state image button that can be dragged off to take the click back. It leaves Command
/// clicks to the host.
class CMovieButton3 : public CMovieButton {
public:
    CMovieButton3(int tag, const CRect& size, CControlListener* listener, CBitmap* background);

    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
};

}  // namespace fenwix
