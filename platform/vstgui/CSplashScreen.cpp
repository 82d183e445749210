#include "vstgui/CSplashScreen.h"

#include "vstgui/CFrame.h"

namespace {

class SplashPicture : public CView {
public:
    SplashPicture(const CRect& size, CBitmap* image, CPoint offset) : CView(size), offset(offset) {
        CView::setBackground(image);
    }

    void draw(CDrawContext* context) override {
        if (getBackground()) getBackground()->draw(context, getViewSize(), offset);
    }

    CMouseEventResult onMouseDown(CPoint /*where*/, int /*buttons*/) override {
        getFrame()->setFocusView(nullptr);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

private:
    CPoint offset;
};

}  // namespace

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, int tag,
                             CBitmap* background, const CRect& displayRect, CPoint offset)
    : CControl(size, listener, tag, background), displayRect(displayRect), pictureOffset(offset) {}

CSplashScreen::~CSplashScreen() = default;

void CSplashScreen::draw(CDrawContext* /*context*/) {
    setDirty(false);
}

CMouseEventResult CSplashScreen::onMouseDown(CPoint /*where*/, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int CSplashScreen::onKeyDown(const VstKeyCode& /*key*/) {
    if (!picture) return kKeyNotHandled;
    getFrame()->setFocusView(nullptr);
    return kKeyHandled;
}

void CSplashScreen::takeFocus() {
    if (picture || !claimFocus()) return;
    picture = std::make_unique<SplashPicture>(displayRect, getBackground(), pictureOffset);
    getFrame()->setModalView(picture.get());
    editValue(1);
}

void CSplashScreen::looseFocus() {
    picture.reset();
    editValue(0);
}

void CSplashScreen::removed() {
    picture.reset();
    CControl::removed();
}
