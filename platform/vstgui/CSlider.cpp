#include "vstgui/CSlider.h"

#include <algorithm>
#include <cmath>

#include "vstgui/CDrawContext.h"
#include "vstgui/Theme.h"

namespace {

constexpr int kPlainHandleLength = 8;
constexpr float kFineDragFactor = 0.1f;
constexpr int kDragButtons = kLButton | kRButton;

constexpr int vertical(int style) {
    return (style & ~kHorizontal) | kVertical;
}

constexpr int horizontal(int style) {
    return (style & ~kVertical) | kHorizontal;
}

}  // namespace

CSlider::CSlider(const CRect& size, CControlListener* listener, int tag, int minPos, int maxPos,
                 CBitmap* handle, CBitmap* background, CPoint offset, int style)
    : CSlider(size, listener, tag, CPoint(), 0, handle, background, offset, style) {
    const int start = minPos - along(size.topLeft());
    handleOffset = isHorizontal() ? CPoint(start, 0) : CPoint(0, start);
    travel = std::max(maxPos - minPos, 0);
}

CSlider::CSlider(const CRect& size, CControlListener* listener, int tag, CPoint handleOffset,
                 int rangeHandle, CBitmap* handle, CBitmap* background, CPoint offset, int style)
    : CControl(size, listener, tag, background),
      handle(handle),
      backgroundOffset(offset),
      style(style),
      handleOffset(handleOffset) {
    travel = std::max(rangeHandle - along(getHandleSize()), 0);
}

bool CSlider::isTypeOf(std::string_view className) const {
    return className == "CSlider" || CControl::isTypeOf(className);
}

bool CSlider::growsWithPosition() const {
    return isHorizontal() ? !(style & kRight) : (style & kTop) != 0;
}

/// How much of the range a move to the right or downwards is worth.
float CSlider::fractionOf(int pixels) const {
    if (travel == 0) return 0;
    return static_cast<float>(growsWithPosition() ? pixels : -pixels) / static_cast<float>(travel);
}

CPoint CSlider::getHandleSize() const {
    if (handle) return {handle->getWidth(), handle->getHeight()};
    return isHorizontal() ? CPoint(kPlainHandleLength, getHeight())
                          : CPoint(getWidth(), kPlainHandleLength);
}

CRect CSlider::getHandleRect() const {
    const float share = growsWithPosition() ? getFraction() : 1 - getFraction();
    const int distance = static_cast<int>(std::lround(share * static_cast<float>(travel)));
    const CPoint shift = isHorizontal() ? CPoint(distance, 0) : CPoint(0, distance);
    const CPoint size = getHandleSize();
    return CRect::fromSize(getViewSize().topLeft() + handleOffset + shift, size.x, size.y);
}

void CSlider::draw(CDrawContext* context) {
    const CRect& size = getViewSize();
    if (getBackground()) {
        getBackground()->draw(context, size, backgroundOffset);
    } else if (!handle) {
        context->setFillColor(theme::kBorder);
        context->fillRect(isHorizontal() ? size.inset(0, size.height() / 2 - 1)
                                         : size.inset(size.width() / 2 - 1, 0));
    }

    if (handle) {
        handle->draw(context, getHandleRect());
    } else {
        context->setFillColor(theme::kAccent);
        context->fillRect(getHandleRect());
    }
    setDirty(false);
}

CMouseEventResult CSlider::onMouseDown(CPoint where, int buttons) {
    if (!(buttons & kDragButtons)) return kMouseEventNotHandled;
    if (checkDefaultValue(buttons)) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    const CRect handleRect = getHandleRect();
    const bool isOnHandle = handleRect.containsInclusive(where);
    if (!isOnHandle && !freeClick) return kMouseEventNotHandled;

    lastPosition = along(where);
    dragFraction = getFraction();
    beginEdit();
    if (!isOnHandle) {
        dragFraction += fractionOf(along(where - handleRect.centre()));
        changeValue(valueAt(dragFraction));
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseMoved(CPoint where, int buttons) {
    if (!isEditing() || !(buttons & kDragButtons)) return kMouseEventNotHandled;
    const int moved = along(where) - std::exchange(lastPosition, along(where));
    if (moved == 0) return kMouseEventHandled;
    dragFraction += fractionOf(moved) * (buttons & (kShift | kRButton) ? kFineDragFactor : 1);
    changeValue(valueAt(dragFraction));
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    endEdit();
    return kMouseEventHandled;
}

bool CSlider::onWheel(CPoint /*where*/, float distance, int buttons) {
    return stepByWheel(distance, buttons);
}

CVerticalSlider::CVerticalSlider(const CRect& size, CControlListener* listener, int tag, int minPos,
                                 int maxPos, CBitmap* handle, CBitmap* background, CPoint offset,
                                 int style)
    : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, vertical(style)) {}

CVerticalSlider::CVerticalSlider(const CRect& size, CControlListener* listener, int tag,
                                 CPoint handleOffset, int rangeHandle, CBitmap* handle,
                                 CBitmap* background, CPoint offset, int style)
    : CSlider(size, listener, tag, handleOffset, rangeHandle, handle, background, offset,
              vertical(style)) {}

CHorizontalSlider::CHorizontalSlider(const CRect& size, CControlListener* listener, int tag,
                                     int minPos, int maxPos, CBitmap* handle, CBitmap* background,
                                     CPoint offset, int style)
    : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, horizontal(style)) {}

CHorizontalSlider::CHorizontalSlider(const CRect& size, CControlListener* listener, int tag,
                                     CPoint handleOffset, int rangeHandle, CBitmap* handle,
                                     CBitmap* background, CPoint offset, int style)
    : CSlider(size, listener, tag, handleOffset, rangeHandle, handle, background, offset,
              horizontal(style)) {}
