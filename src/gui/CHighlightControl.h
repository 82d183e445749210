#pragma once

#include <cstdint>
#include <optional>

#include "vstgui/CColor.h"
#include "vstgui/CDrawContext.h"

namespace fenwix {

/// A mix-in for the outlines with which the host marks a control, for instance as automated.
/// Colours are 0xAABBGGRR, as CColor::packed gives them. The caller asks for the redraw.
class CHighlightControl {
public:
    virtual ~CHighlightControl() = default;

    /// An outline one pixel wide.
    virtual void setHighlight(bool on, std::uint32_t colour);

    /// An outline two pixels wide, over the other.
    virtual void setSelected(bool on, std::uint32_t colour);

    /// A widget calls this with its size when it has drawn itself.
    virtual void drawHighlight(CDrawContext* context, const CRect& rect) const;

private:
    std::optional<CColor> highlightColour;
    std::optional<CColor> selectedColour;
};

}  // namespace fenwix
