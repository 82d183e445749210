#pragma once

#include <string>
#include <string_view>

#include "vstgui/CParamDisplay.h"

/// Shows one line of text.
class CTextLabel : public CParamDisplay {
public:
    static constexpr std::size_t kMaxTextLength = 255;

    /// `text` may be null.
    explicit CTextLabel(const CRect& size, const char* text = nullptr,
                        CBitmap* background = nullptr, int style = 0);

    bool isTypeOf(std::string_view className) const override;
    void draw(CDrawContext* context) override;

    const std::string& getText() const { return labelText; }

    /// Keeps the first kMaxTextLength characters. Only a change makes the view dirty.
    void setText(std::string_view text);

private:
    std::string labelText;
};
