#include "editor/generic/FittedLabel.h"

namespace fenwix {

void drawFittedLabel(std::string_view text, const BitmapFont& font, Canvas& surface) {
    constexpr int kLineHeight = 10;
    constexpr std::uint32_t kWhite = 0xFFFFFF;

    while (font.getStringWidth(text) > surface.columns()) text.remove_suffix(1);
    // A number that has lost its decimals has no use for its point.
    if (text.ends_with('.')) text.remove_suffix(1);

    surface.clear();
    font.drawString(kWhite, text, surface, (surface.columns() - font.getStringWidth(text)) / 2,
                    (surface.rows() - kLineHeight) / 2);
}

}  // namespace fenwix
