#pragma once

#include "gui/CMovieButton3.h"

namespace fenwix {

/// A two-state image button that toggles once and for all as it is pressed. It suits a command that
/// moves the button away from under the pointer, as showing the console does.
class CMovieButton4 : public CMovieButton3 {
public:
    using CMovieButton3::CMovieButton3;

    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint, int) override { return kMouseEventHandled; }
    CMouseEventResult onMouseUp(CPoint, int) override { return kMouseEventHandled; }
};

}  // namespace fenwix
