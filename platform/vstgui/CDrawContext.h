#pragma once

#include <memory>
#include <string_view>

#include "vstgui/CColor.h"
#include "vstgui/CFontDesc.h"
#include "vstgui/Geometry.h"

class CBitmap;
class TextPainter;

/// Draws into a bitmap. Every coordinate that goes in or comes out is relative to the offset, which
/// a container sets to its own corner before its children draw. Nothing is drawn outside the clip
/// rectangle or outside the bitmap. UI thread.
class CDrawContext {
    struct State {
        CPoint offset;
        /// In the bitmap's own coordinates.
        CRect clip;
        CColor frameColor = kWhiteCColor;
        CColor fillColor = kBlackCColor;
        CColor fontColor = kWhiteCColor;
        CFontDesc font = kNormalFont;
    };

public:
    /// Puts the offset, the clip, the colours and the font back when it goes out of scope.
    class SavedState {
    public:
        explicit SavedState(CDrawContext& context) : context(context), state(context.state) {}
        ~SavedState() { context.state = state; }

        SavedState(const SavedState&) = delete;
        SavedState& operator=(const SavedState&) = delete;

    private:
        CDrawContext& context;
        State state;
    };

    /// `target` must outlive the context and keep its pixels.
    explicit CDrawContext(CBitmap& target);
    ~CDrawContext();

    /// Where the point (0, 0) lies in the bitmap.
    CPoint getOffset() const { return state.offset; }
    void setOffset(CPoint offset) { state.offset = offset; }

    CRect getClipRect() const { return state.clip.movedBy(-state.offset); }
    void setClipRect(const CRect& clip);

    /// Leaves of the clip only what also lies in `rect`.
    void narrowClipRect(const CRect& rect) { setClipRect(rect.intersection(getClipRect())); }

    /// The colour of lines. Like the system's pens they are opaque, whatever its alpha.
    void setFrameColor(CColor colour) { state.frameColor = colour; }

    void setFillColor(CColor colour) { state.fillColor = colour; }

    /// Text is opaque too.
    void setFontColor(CColor colour) { state.fontColor = colour; }
    void setFont(const CFontDesc& font) { state.font = font; }

    void moveTo(CPoint point) { pen = point; }

    /// A line one pixel wide from the pen up to, but not including, `point`, where the pen stays.
    void lineTo(CPoint point);

    /// The outermost pixels of `rect`, in the frame colour.
    void drawRect(const CRect& rect);

    /// Blends the fill colour over `rect` by its alpha.
    void fillRect(const CRect& rect);

    /// See CBitmap::draw.
    void drawBitmap(const CBitmap& bitmap, const CRect& rect, CPoint sourceOffset);

    /// In pixels, in the current font.
    int getStringWidth(std::string_view text);

    /// `anchor` is the point of the baseline at which the text starts, is centred or ends.
    void drawString(std::string_view text, CPoint anchor, CHoriTxtAlign align = kLeftText);

    /// Centred between the top and the bottom of `rect`, and cut off at its edges.
    void drawString(std::string_view text, const CRect& rect, CHoriTxtAlign align = kCenterText);

private:
    TextPainter& textPainter();
    void fill(const CRect& rect, CColor colour);

    CBitmap& target;
    State state;
    CPoint pen;
    std::unique_ptr<TextPainter> painter;
};
