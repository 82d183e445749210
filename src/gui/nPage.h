#pragma once

#include "gui/CGViewContainer.h"
#include "gui/iControl.h"

namespace fenwix {

/// A panel that shows exactly while the value of its tag is its page number. The value starts at 0.
class nPage : public CGViewContainer, public iControl {
public:
    nPage(const CRect& size, int tag, int pageNumber, CBitmap* background = nullptr);

    void setValue(float value) override;
    void setDirty(bool isDirty = true) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void setMouseableArea(const CRect& rect) override;
    void setBackground(CBitmap* bitmap) override;

private:
    int number;
};

}  // namespace fenwix
