#include "gui/CEQKnob.h"

#include "core/ParameterIds.h"

namespace fenwix {
namespace {

constexpr int kSweepDegrees = 270;
constexpr int kFrameCount = 360;
constexpr int kFrameHeight = 30;

/// The toolkit's knob only knows the left button, and Shift for a fine drag.
int asKnobButtons(int buttons) {
    return buttons & kRButton ? buttons | kLButton | kShift : buttons;
}

}  // namespace

CEQKnob::CEQKnob(CControlListener* listener, const CRect& size, int tag, int band, CDIB* frameStrip)
    : CKnob(size, listener, tag, nullptr, nullptr),
      hover{kGUISelectedBand, band},
      strip(frameStrip) {
    setZoomFactor(kFineDivisor);
}

void CEQKnob::draw(CDrawContext* context) {
    if (strip && strip->getHeight() > 0) {
        const int angle = static_cast<int>((getFraction() - 0.5f) * kSweepDegrees);
        const int frame = angle < 0 ? angle + kFrameCount : angle;
        strip->draw(context, getViewSize(), {0, kFrameHeight * frame});
    } else {
        CKnob::draw(context);
    }
    drawHighlight(context, getViewSize());
    setDirty(false);
}

CMouseEventResult CEQKnob::onMouseDown(CPoint where, int buttons) {
    if (buttons & kApple) return kMouseEventNotImplemented;
    onMouseEntered(where, buttons);

    if ((buttons & kDoubleClick) || ((buttons & kLButton) && (buttons & kAlt))) {
        checkDefaultValue(kControl | kLButton);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const CMouseEventResult result = CKnob::onMouseDown(where, asKnobButtons(buttons));
    if (result == kMouseEventHandled) setCursorVisible(false, true);
    return result;
}

CMouseEventResult CEQKnob::onMouseMoved(CPoint where, int buttons) {
    return CKnob::onMouseMoved(where, asKnobButtons(buttons));
}

CMouseEventResult CEQKnob::onMouseUp(CPoint where, int buttons) {
    onMouseExited(where, buttons);
    setCursorVisible(true, true);
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CEQKnob::onMouseEntered(CPoint /*where*/, int /*buttons*/) {
    hover.reportEntered(*this);
    return kMouseEventHandled;
}

CMouseEventResult CEQKnob::onMouseExited(CPoint /*where*/, int /*buttons*/) {
    hover.reportExited(*this);
    return kMouseEventHandled;
}

bool CEQKnob::onWheel(CPoint where, float distance, int buttons) {
    return turnWheel(*this, where, distance, buttons);
}

void CEQKnob::looseFocus() {
    setCursorVisible(true, true);
}

}  // namespace fenwix
