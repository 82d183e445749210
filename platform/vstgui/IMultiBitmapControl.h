#pragma once

#include "vstgui/Geometry.h"

class CBitmap;
class CDrawContext;
class CView;

/// For a control whose background holds one image for each of its looks, one below the other.
class IMultiBitmapControl {
public:
    int getHeightOfOneImage() const { return heightOfOneImage; }
    int getNumSubPixmaps() const { return subPixmaps; }

protected:
    /// `offset` is where the first image starts. There is always at least one image.
    IMultiBitmapControl(int subPixmaps, int heightOfOneImage, CPoint offset);

    /// How many images of that height `bitmap` holds.
    static int countImages(const CBitmap* bitmap, int heightOfOneImage);

    /// The image nearest to a position between 0 (the first) and 1 (the last).
    int imageAt(float fraction) const;

    CPoint getImageOffset() const { return imageOffset; }

    /// Fills `view` with that image of its background, and clears its dirty state.
    void drawImage(CDrawContext* context, CView& view, int index) const;

private:
    int subPixmaps;
    int heightOfOneImage;
    CPoint imageOffset;
};
