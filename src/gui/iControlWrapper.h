#pragma once

#include "gui/iControl.h"
#include "vstgui/CControl.h"

namespace fenwix {

/// Stands for an iControl among the editor's controls. It is in no container and never drawn.
class iControlWrapper : public CControl {
public:
    /// `control` is not owned.
    explicit iControlWrapper(iControl& control);

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;

    int getTag() const override { return wrapped.getTag(); }
    float getValue() const override { return wrapped.getValue(); }
    void setValue(float newValue) override { wrapped.setValue(newValue); }
    void setDirty(bool isDirty = true) override { wrapped.setDirty(isDirty); }
    void setMouseableArea(const CRect& rect) override { wrapped.setMouseableArea(rect); }
    void setBackground(CBitmap* bitmap) override { wrapped.setBackground(bitmap); }

    /// getViewSize answers the last rectangle that was set here.
    void setViewSize(const CRect& rect, bool invalid = true) override;

private:
    iControl& wrapped;
};

}  // namespace fenwix
