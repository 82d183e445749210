#pragma once

#include <cstdint>

#include "vstgui/CControl.h"
#include "vstgui/IMultiBitmapControl.h"

/// Plays its images in a loop while its value is not 0, and rests on the first otherwise. A click
/// starts or stops it.
class CAutoAnimation : public CControl, public IMultiBitmapControl {
public:
    static constexpr std::uint32_t kMillisecondsPerImage = 100;

    /// Each image is as high as the view.
    CAutoAnimation(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                   CPoint offset = {});
    CAutoAnimation(const CRect& size, CControlListener* listener, int tag, int subPixmaps,
                   int heightOfOneImage, CBitmap* background, CPoint offset = {});

    void setValue(float newValue) override;

    /// Also when the next image is due.
    bool isDirty() const override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;

private:
    int dueImage() const;

    std::uint32_t startTime = 0;
    int shownImage = 0;
};
