#pragma once

#include <memory>

#include "gui/CEQText.h"
#include "vstgui/CSlider.h"

namespace fenwix {

/// A slider with a value label that rides beside its handle. A press must hit the handle, and a
/// double click resets the value.
class CEQSlider : public CSlider {
public:
    enum LabelMode : int { kLabelOff, kLabelHover, kLabelOn };

    /// The arguments up to `style` are CSlider's; the last two are the label's.
    CEQSlider(const CRect& size, CControlListener* listener, int tag, CPoint handleOffset,
              int rangeHandle, CBitmap* handle, CBitmap* background, CPoint offset, int style,
              CDIB* fontStrip, ParameterTextSource* editor);

    /// A LabelMode, kLabelHover at first. Any other number leaves the label as it is.
    virtual void setLabelMode(int mode);

    /// Whether Alt was held at the last press.
    virtual bool isAltDrag() const { return altAtPress; }

    /// Moves the label, which has the slider's tag and so gets its text from the editor directly.
    void setValue(float newValue) override;

    /// Hands the label to `parent`, since it lies outside the slider.
    bool attached(CViewContainer* parent) override;

    bool isDirty() const override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    CMouseEventResult onMouseEntered(CPoint where, int buttons) override;
    CMouseEventResult onMouseExited(CPoint where, int buttons) override;

private:
    CPoint labelOffset() const;

    std::unique_ptr<CEQText> labelUntilAttached;
    CEQText* label;
    int labelMode = kLabelHover;
    bool altAtPress = false;
};

/// The layout's names for the slider; its direction is a matter of its style alone.
class CEQVSlider : public CEQSlider {
public:
    using CEQSlider::CEQSlider;
};

class CEQHSlider : public CEQSlider {
public:
    using CEQSlider::CEQSlider;
};

}  // namespace fenwix
