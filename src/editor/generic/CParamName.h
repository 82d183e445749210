#pragma once

#include <string>

#include "gui/BitmapFont.h"
#include "gui/CHighlightControl.h"
#include "gui/ParameterTextSource.h"
#include "gui/nControl.h"

namespace fenwix {

/// The generic editor's label: the name that a parameter had when the label was made.
class CParamName : public nControl, public CHighlightControl {
public:
    /// `fontStrip` may be null and is not owned.
    CParamName(CControlListener* listener, const CRect& size, int tag, CDIB* fontStrip,
               ParameterTextSource& editor);

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;
    void draw(CDrawContext* context) override;

private:
    std::string name;
    BitmapFont font;
};

}  // namespace fenwix
