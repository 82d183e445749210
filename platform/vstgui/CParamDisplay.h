#pragma once

#include <string_view>

#include "vstgui/CColor.h"
#include "vstgui/CControl.h"
#include "vstgui/CFontDesc.h"

/// Style bits of the controls that show text.
constexpr int kNoTextStyle = 0x800;
constexpr int kNoFrame = 0x2000;

/// Shows its value with two decimals in a system font: over its background, or else in a framed box
/// of its back colour, or, when it is transparent, over whatever lies under it.
class CParamDisplay : public CControl {
public:
    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, int style = 0);

    bool isTypeOf(std::string_view className) const override;
    void draw(CDrawContext* context) override;

    /// At first, text is white on black, centred and in kNormalFont.
    struct Look {
        CFontDesc font = kNormalFont;
        CColor fontColor = kWhiteCColor;
        CColor backColor = kBlackCColor;
        CHoriTxtAlign align = kCenterText;
    };

    const Look& getLook() const { return look; }
    void setFont(const CFontDesc& font);
    void setFontColor(CColor colour);
    void setBackColor(CColor colour);
    void setHoriAlign(CHoriTxtAlign align);

    int getStyle() const { return style; }
    void setStyle(int newStyle);

protected:
    /// Draws the control with `text` in it, and clears the dirty state. `image`, if there is one,
    /// takes the background's place.
    void drawWithText(CDrawContext* context, std::string_view text, const CBitmap* image = nullptr);

private:
    Look look;
    int style;
};
