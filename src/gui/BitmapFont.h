#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gui/Canvas.h"

namespace fenwix {

/// Text from a glyph strip: an image with every glyph, light on black, left-aligned in a cell of
/// fixed width. Characters that the strip lacks are skipped without a gap. UI thread.
class BitmapFont {
public:
    /// `glyphStrip` must outlive the font. A null or empty one gives a font without glyphs.
    explicit BitmapFont(const Canvas* glyphStrip);

    /// A space advances this many pixels (3 at first) plus the spacing between glyphs.
    void setSpaceWidth(int pixels) { spaceWidth = pixels; }

    /// In pixels, with the spacing after the last character.
    int getStringWidth(std::string_view text) const;

    /// Blends one glyph, in `colour` as 0x00RRGGBB, with its cell's top-left corner at (x, y).
    /// Returns the advance, whether or not the glyph was clipped.
    int drawChar(std::uint32_t colour, char character, Canvas& target, int x, int y,
                 float opacity = 1) const;

    /// Blends a text, in `colour` as 0x00BBGGRR, with its top-left corner at (x, y).
    void drawString(std::uint32_t colour, std::string_view text, Canvas& target, int x, int y,
                    float opacity = 1) const;

private:
    static constexpr int kCharacterCount = 128;

    struct Glyph {
        int firstColumn = 0;
        int width = 0;  ///< 0 for a character that is not in the font.
    };

    void measureGlyphs();
    bool isColumnEmpty(int column) const;
    Glyph glyphOf(char character) const;
    int advanceOf(char character) const;

    const Canvas* strip;
    std::array<Glyph, kCharacterCount> glyphOfChar{};
    int cellWidth = 7;
    int spacing = 1;
    int rowCount = 0;
    int spaceWidth = 3;
};

}  // namespace fenwix
