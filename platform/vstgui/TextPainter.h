#pragma once

#include <windows.h>
#include <string_view>

#include "vstgui/CColor.h"
#include "vstgui/CFontDesc.h"
#include "vstgui/Geometry.h"
#include "vstgui/MemoryContext.h"

/// Measures text in one font of the system, and draws it into a bitmap.
class TextPainter {
public:
    /// Without a target it only measures.
    explicit TextPainter(const CFontDesc& font, HBITMAP target = nullptr);
    ~TextPainter();

    bool uses(const CFontDesc& other) const;

    int widthOf(std::string_view text) const;

    /// The baseline of a line that is centred between the top and the bottom of `rect`.
    int baselineIn(const CRect& rect) const;

    /// `start` is the left end of the baseline.
    void draw(std::string_view text, CPoint start, CColor colour, const CRect& clip);

private:
    MemoryContext context;
    CFontDesc description;
    HFONT font;
    HGDIOBJ firstFont;
    TEXTMETRICA metrics{};
};
