/*
 * Keeps each mark as an optional colour, empty when it is off, and strokes those that are set, the
 * selection last so that it covers the highlight.
 */
#include "gui/CHighlightControl.h"

namespace fenwix {
namespace {

std::optional<CColor> colourIf(bool on, std::uint32_t colour) {
    return on ? std::optional(CColor::fromPacked(colour)) : std::nullopt;
}

}  // namespace

void CHighlightControl::setHighlight(bool on, std::uint32_t colour) {
    highlightColour = colourIf(on, colour);
}

void CHighlightControl::setSelected(bool on, std::uint32_t colour) {
    selectedColour = colourIf(on, colour);
}

void CHighlightControl::drawHighlight(CDrawContext* context, const CRect& rect) const {
    // The control's last column and last row stay free.
    const CRect outline{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    if (highlightColour) {
        context->setFrameColor(*highlightColour);
        context->drawRect(outline);
    }
    if (selectedColour) {
        context->setFrameColor(*selectedColour);
        context->drawRect(outline);
        // The second ring gives the width of two: for a rect from 0 to 20 the outlines run 0 to 19
        // and 1 to 18.
        context->drawRect(outline.inset(1, 1));
    }
}

}  // namespace fenwix
