#pragma once

#include "gui/BitmapFont.h"
#include "gui/CHighlightControl.h"
#include "gui/OffscreenBitmap.h"
#include "gui/ParameterTextSource.h"
#include "vstgui/CTextEdit.h"

namespace fenwix {

/// The generic editor's value text. A click opens it for typing, and only Return sets the
/// parameter; the entry is one edit however it ends.
class CText : public CTextEdit, public CHighlightControl {
public:
    /// `listener` and `fontStrip` may be null. Nothing is owned.
    CText(const CRect& size, CControlListener* listener, int tag, CDIB* fontStrip,
          ParameterTextSource& editor);

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;

    /// Also fetches the parameter's text.
    void setValue(float newValue) override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    void looseFocus() override;

private:
    bool hasFocus() const;
    void fetchText();

    ParameterTextSource& texts;
    /// Kept from the base class, which would report every typed text by itself.
    CControlListener* ownListener;
    BitmapFont font;
    OffscreenBitmap surface;
};

}  // namespace fenwix
