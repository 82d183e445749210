#pragma once

#include <windows.h>
#include <memory>
#include <vector>

#include "vstgui/CBitmap.h"
#include "vstgui/Geometry.h"

class CFrame;

/// The picture of a frame. Views draw into it, and only where something has changed; the window is
/// painted from it in one copy, so nothing flickers and uncovering the window draws no view.
class FrameSurface {
public:
    explicit FrameSurface(CFrame& frame) : frame(frame) {}

    void invalidate(CRect rect);

    /// Has the views draw whatever has been invalidated.
    void render();

    /// Answers WM_PAINT.
    void paint();

private:
    void askForPaint(const CRect& rect) const;

    CFrame& frame;
    std::unique_ptr<CBitmap> picture;
    /// No two of them overlap.
    std::vector<CRect> staleRects;
};
