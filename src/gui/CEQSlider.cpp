#include "gui/CEQSlider.h"

#include <utility>

#include "core/ParameterIds.h"
#include "vstgui/CViewContainer.h"

namespace fenwix {
namespace {

constexpr int kLabelWidth = 30;
constexpr int kLabelHeight = 11;

/// Where the label waits for the first value, from the slider's corner.
constexpr CPoint kFirstLabelOffset{20, 0};

/// On a horizontal slider: from the handle's left edge to the label's, and from the handle's middle
/// up to the label's top.
constexpr int kRightOfHandle = 13;
constexpr int kLeftOfHandle = -28;
constexpr int kAboveHandleMiddle = 9;

constexpr int kHoverShown = CEQText::kShownOnHover;
constexpr int kHoverHidden = CEQText::kShownOnHover | CEQText::kHidden;

CRect labelRect(const CRect& slider, CPoint offset) {
    return CRect::fromSize(slider.topLeft() + offset, kLabelWidth, kLabelHeight);
}

}  // namespace

CEQSlider::CEQSlider(const CRect& size, CControlListener* listener, int tag, CPoint handleOffset,
                     int rangeHandle, CBitmap* handle, CBitmap* background, CPoint offset,
                     int style, CDIB* fontStrip, ParameterTextSource* editor)
    : CSlider(size, listener, tag, handleOffset, rangeHandle, handle, background, offset, style),
      labelUntilAttached(std::make_unique<CEQText>(labelRect(size, kFirstLabelOffset), listener,
                                                   tag, fontStrip, editor, 0, 0,
                                                   CEQText::Mode::FramedNumber)),
      label(labelUntilAttached.get()) {
    setFreeClick(false);
    label->setFlags(kHoverHidden);
}

void CEQSlider::setLabelMode(int mode) {
    switch (mode) {
        case kLabelOff: label->setFlags(CEQText::kDisabled); break;
        case kLabelHover: label->setFlags(kHoverHidden); break;
        case kLabelOn: label->setFlags(0); break;
        // A stored preference may hold anything; the label then goes on as it was.
        default: return;
    }
    labelMode = mode;
}

void CEQSlider::setValue(float newValue) {
    CSlider::setValue(newValue);
    const CRect place = labelRect(getViewSize(), labelOffset());
    label->setViewSize(place, true);
    label->setMouseableArea(place);
}

bool CEQSlider::attached(CViewContainer* parent) {
    if (!CSlider::attached(parent)) return false;
    if (labelUntilAttached) parent->addView(std::move(labelUntilAttached));
    return true;
}

bool CEQSlider::isDirty() const {
    return label->isDirty() || CSlider::isDirty();
}

CMouseEventResult CEQSlider::onMouseDown(CPoint where, int buttons) {
    onMouseEntered(where, buttons);
    if (buttons & kDoubleClick) {
        checkDefaultValue(kControl | kLButton);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    altAtPress = (buttons & kAlt) != 0;
    return CSlider::onMouseDown(where, buttons);
}

CMouseEventResult CEQSlider::onMouseUp(CPoint where, int buttons) {
    onMouseExited(where, buttons);
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CEQSlider::onMouseEntered(CPoint /*where*/, int /*buttons*/) {
    if (labelMode == kLabelHover) label->setFlags(kHoverShown);
    return kMouseEventHandled;
}

CMouseEventResult CEQSlider::onMouseExited(CPoint where, int /*buttons*/) {
    const bool isStillOn = getViewSize().contains(where) || label->getViewSize().contains(where);
    if (labelMode == kLabelHover && !isStillOn) label->setFlags(kHoverHidden);
    return kMouseEventHandled;
}

CPoint CEQSlider::labelOffset() const {
    const float position = getFraction();
    const auto range = static_cast<float>(getHandleTravel());
    const CPoint start = getHandleOffset();
    const CPoint handleSize = getHandleSize();

    // The label keeps to the side of the handle where there is more of the track.
    if (isHorizontal()) {
        return {static_cast<int>(range * position + start.x) +
                    (position <= 0.5f ? kRightOfHandle : kLeftOfHandle),
                static_cast<int>(handleSize.y * 0.5f - kAboveHandleMiddle)};
    }
    return {tag <= kGain ? handleSize.x + 1 : -kLabelWidth - 1,
            static_cast<int>(range * (1 - position) + start.y - 1)};
}

}  // namespace fenwix
