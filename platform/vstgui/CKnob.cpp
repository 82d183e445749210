#include "vstgui/CKnob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/Theme.h"

namespace {

constexpr float kSweep = 1.5f * std::numbers::pi_v<float>;
constexpr int kScaleSegments = 36;
constexpr int kRimInset = 2;

}  // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, int tag, CBitmap* background,
             CBitmap* handle, CPoint offset)
    : CControl(size, listener, tag, background), handle(handle), backgroundOffset(offset) {}

bool CKnob::isTypeOf(std::string_view className) const {
    return className == "CKnob" || CControl::isTypeOf(className);
}

/// Clockwise from straight up, in radians.
float CKnob::angleOf(CPoint where) const {
    const CPoint arm = where - getViewSize().centre();
    return std::atan2(static_cast<float>(arm.x), static_cast<float>(-arm.y));
}

CPoint CKnob::pointAt(float fraction, int radius) const {
    const float angle = (fraction - 0.5f) * kSweep;
    const auto reach = [radius](float share) {
        return static_cast<int>(std::lround(share * static_cast<float>(radius)));
    };
    return getViewSize().centre() + CPoint(reach(std::sin(angle)), reach(-std::cos(angle)));
}

void CKnob::draw(CDrawContext* context) {
    const int radius = std::min(getWidth(), getHeight()) / 2 - kRimInset;
    if (getBackground()) {
        getBackground()->draw(context, getViewSize(), backgroundOffset);
    } else {
        context->moveTo(pointAt(0, radius));
        for (int segment = 1; segment <= kScaleSegments; ++segment) {
            const float fraction = static_cast<float>(segment) / kScaleSegments;
            context->setFrameColor(fraction <= getFraction() ? theme::kAccent : theme::kBorder);
            context->lineTo(pointAt(fraction, radius));
        }
    }

    if (handle) {
        const CRect& image = handle->getBounds();
        const int inset = std::max(image.width(), image.height()) / 2;
        handle->draw(context,
                     image.movedTo(pointAt(getFraction(), radius - inset) - image.centre()));
    } else {
        context->setFrameColor(theme::kText);
        context->moveTo(getViewSize().centre());
        context->lineTo(pointAt(getFraction(), radius));
    }
    setDirty(false);
}

CMouseEventResult CKnob::onMouseDown(CPoint where, int buttons) {
    if (!(buttons & kLButton)) return kMouseEventNotHandled;
    if (checkDefaultValue(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    lastY = where.y;
    dragFraction = getFraction();
    beginEdit();
    return CKnob::onMouseMoved(where, buttons);
}

float CKnob::draggedFraction(CPoint where, int buttons) const {
    const int mode = getFrame() ? getFrame()->getKnobMode() : kLinearMode;
    if (mode == kCircularMode) return angleOf(where) / kSweep + 0.5f;

    const float change = static_cast<float>(lastY - where.y) / kLinearTravel;
    return dragFraction + (buttons & kShift ? change / zoomFactor : change);
}

CMouseEventResult CKnob::onMouseMoved(CPoint where, int buttons) {
    if (!isEditing() || !(buttons & kLButton)) return kMouseEventNotHandled;
    const float fraction = std::clamp(draggedFraction(where, buttons), 0.0f, 1.0f);
    lastY = where.y;
    if (std::exchange(dragFraction, fraction) != fraction) changeValue(valueAt(fraction));
    return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    endEdit();
    return kMouseEventHandled;
}

bool CKnob::onWheel(CPoint /*where*/, float distance, int buttons) {
    return stepByWheel(distance, buttons);
}
