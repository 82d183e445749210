#pragma once

#include <memory>

#include "vstgui/CControl.h"

/// An invisible area that, when clicked, shows its background above all other views until the next
/// click or key. It reports 1 as the picture appears and 0 as it goes.
class CSplashScreen : public CControl {
public:
    /// The picture fills `displayRect`, in the frame's coordinates, from `offset`.
    CSplashScreen(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
                  const CRect& displayRect, CPoint offset = {});
    ~CSplashScreen() override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    int onKeyDown(const VstKeyCode& key) override;
    void takeFocus() override;
    void looseFocus() override;
    void removed() override;

private:
    CRect displayRect;
    CPoint pictureOffset;
    std::unique_ptr<CView> picture;
};
