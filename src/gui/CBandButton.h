#pragma once

#include "gui/CMovieButton3.h"

namespace fenwix {

/// A two-state button with a second, invisible one in the same place for right and Control clicks.
/// The background has one column for each frame number and four rows: on, off, and both again with
/// the second button on.
class CBandButton : public CMovieButton3 {
public:
    /// There is a second button only with an `alternativeTag` above 0.
    CBandButton(int tag, const CRect& size, int alternativeTag, CControlListener* listener,
                int frameNumber, CBitmap* background);

    /// Adds the second button to `parent`, where the editor finds it by its tag.
    bool attached(CViewContainer* parent) override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;

private:
    int column;
    int altTag;
    /// The parent's.
    CMovieButton* child = nullptr;
    bool childTookPress = false;
};

}  // namespace fenwix
