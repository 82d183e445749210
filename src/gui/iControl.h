#pragma once

#include "vstgui/CBitmap.h"
#include "vstgui/Geometry.h"

namespace fenwix {

/// The face of a view that is no control but follows a tag like one, as a page does. The editor
/// registers it through an iControlWrapper. UI thread.
class iControl {
public:
    iControl(int tag, const CRect& rect) : controlTag(tag), controlRect(rect) {}
    virtual ~iControl() = default;

    virtual int getTag() const { return controlTag; }
    virtual float getValue() const { return controlValue; }
    virtual void setValue(float value) { controlValue = value; }

    /// A view that derives from this class overrides these together with its own.
    virtual void setDirty(bool /*isDirty*/) {}
    virtual void setViewSize(const CRect& /*rect*/, bool /*invalid*/) {}
    virtual void setMouseableArea(const CRect& /*rect*/) {}
    virtual void setBackground(CBitmap* /*bitmap*/) {}

    /// The rectangle that it was built with.
    virtual CRect getControlRect() const { return controlRect; }

private:
    int controlTag;
    float controlValue = 0;
    CRect controlRect;
};

}  // namespace fenwix
