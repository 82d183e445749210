/*
 * Draws text from a strip of equally wide cells, tinting each pixel by the strip's coverage. The
 * constructor picks the cell size and measures the glyphs once; measuring and drawing text then
 * both use advanceOf, so getStringWidth agrees with where drawString puts its characters.
 */
#include "gui/BitmapFont.h"

#include <algorithm>
#include <cstddef>

namespace fenwix {
namespace {

/// The characters of a strip's cells, from the left. A strip may end early.
constexpr std::string_view kGlyphOrder =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.%-,+#:/";

constexpr int kLargeStripHeight = 11;
constexpr int kLargeCellWidth = 9;
constexpr int kLargeSpacing = 2;
constexpr int kColourChannels = 3;

}  // namespace

BitmapFont::BitmapFont(const Canvas* glyphStrip) : strip(glyphStrip) {
    if (!strip) return;
    // The strip's height tells the large font from the other.
    if (strip->rows() == kLargeStripHeight) {
        cellWidth = kLargeCellWidth;
        spacing = kLargeSpacing;
    }
    rowCount = std::min(cellWidth + 2, strip->rows());
    measureGlyphs();
}

void BitmapFont::measureGlyphs() {
    // Counts whole cells: a strip of 180 columns with 9 to a cell holds the first 20 characters, 0
    // to J.
    const auto glyphCount = static_cast<std::size_t>(strip->columns() / cellWidth);
    int firstColumn = 0;
    for (const char character : kGlyphOrder.substr(0, glyphCount)) {
        // Trims empty columns from the right but keeps at least one, since advanceOf takes a width
        // of 0 to mean that there is no glyph.
        int glyphWidth = cellWidth;
        while (glyphWidth > 1 && isColumnEmpty(firstColumn + glyphWidth - 1)) --glyphWidth;
        glyphOfChar[static_cast<unsigned char>(character)] = {firstColumn, glyphWidth};
        firstColumn += cellWidth;
    }
}

bool BitmapFont::isColumnEmpty(int column) const {
    for (int row = 0; row < rowCount; ++row) {
        if (strip->colourAt(column, row).blue != 0) return false;
    }
    return true;
}

BitmapFont::Glyph BitmapFont::glyphOf(char character) const {
    // A plain char may be signed, and a negative code would pass the test below and index before
    // the table.
    const auto code = static_cast<unsigned char>(character);
    return code < kCharacterCount ? glyphOfChar[code] : Glyph{};
}

int BitmapFont::advanceOf(char character) const {
    if (character == ' ') return spaceWidth + spacing;
    const int width = glyphOf(character).width;
    return width > 0 ? width + spacing : 0;
}

int BitmapFont::getStringWidth(std::string_view text) const {
    int width = 0;
    for (const char character : text) width += advanceOf(character);
    return width;
}

int BitmapFont::drawChar(std::uint32_t colour, char character, Canvas& target, int x, int y,
                         float opacity) const {
    const Glyph glyph = glyphOf(character);
    target.noteDrawn(x, x + glyph.width, y, y + rowCount);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (!target.mayDraw(x + column, y + row)) continue;
            const std::uint8_t* coverage = strip->pixel(glyph.firstColumn + column, row);
            std::uint8_t* bytes = target.pixel(x + column, y + row);
            for (int channel = 0; channel < kColourChannels; ++channel) {
                const auto ink = static_cast<float>((colour >> (8 * channel)) & 0xFF);
                // Coverage is read per channel and scaled by the opacity: at coverage 255 and
                // opacity 0.5, a byte of 100 with ink 200 becomes 150.
                const float share = opacity * coverage[channel] / 255;
                bytes[channel] = toByte(bytes[channel] + (ink - bytes[channel]) * share);
            }
        }
    }
    return advanceOf(character);
}

void BitmapFont::drawString(std::uint32_t colour, std::string_view text, Canvas& target, int x,
                            int y, float opacity) const {
    const Rgb ink = Rgb::unpack(colour);
    // drawChar pairs the lowest byte of its colour with a pixel's first byte, so red and blue
    // change places here; a direct caller must pass that order.
    const std::uint32_t pixelOrder = Rgb{ink.blue, ink.green, ink.red}.packed();
    for (const char character : text) x += drawChar(pixelOrder, character, target, x, y, opacity);
}

}  // namespace fenwix
