#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "gui/BackgroundGrab.h"
#include "gui/BitmapFont.h"
#include "gui/CHighlightControl.h"
#include "gui/ParameterTextSource.h"
#include "gui/ValueGestures.h"
#include "gui/nControlMouse.h"
#include "vstgui/CTextEdit.h"

namespace fenwix {

class nHighlightSheet;

/// A parameter's value as text in the bitmap font. A vertical drag or the wheel changes it, a
/// Control or Alt click resets it, a Control+Shift click switches between numbers and note names,
/// and a double click opens it for typing. Its picture keeps the size that it was built with.
class CEQText : public CTextEdit, public CHighlightControl, public nControlMouse {
public:
    enum class Mode { OneColour, NumberAndUnit, FramedNumber };

    /// While it is hidden or disabled the text is not drawn, and ignores presses and the wheel.
    enum Flag : int { kHidden = 1, kDisabled = 2, kShownOnHover = 4 };

    /// `listener`, `fontStrip` and `editor` may be null and are not owned; without an editor the
    /// control shows what setText gives it. With a `notifyTag` other than 0 it reports `band` under
    /// that tag when the pointer arrives, and -1 when it leaves. With `notifyOnEntry` the listener
    /// hears of a text that was confirmed with Return.
    CEQText(const CRect& size, CControlListener* listener, int tag, CDIB* fontStrip,
            ParameterTextSource* editor, int notifyTag = 0, int band = 0,
            Mode mode = Mode::OneColour, bool notifyOnEntry = false);

    /// Goes to the default value in an edit of its own.
    virtual bool setToDefault();

    /// A sum of Flags.
    virtual void setFlags(int newFlags);

    /// As 0x00BBGGRR. Also selects Mode::OneColour.
    virtual void setTextColour(std::uint32_t colour);

    /// Only stored: no behaviour depends on it.
    virtual void setOption(int newOption) { option = newOption; }

    /// Draws over `bitmap`, which may be null, instead of over what lies under the control, and
    /// shrinks the view by `dx` and `dy` on each side so that the bitmap's border is left alone.
    virtual void setInsetBackground(const CDIB* bitmap, int dx, int dy);

    /// Whether typing starts without a leading number such as "001 - ".
    void setStripNumberOnEntry(bool strip) { stripNumberOnEntry = strip; }

    /// Whether a text that is too wide loses its end, rather than both of its sides.
    void setTruncateToFit(bool truncate) { truncateToFit = truncate; }

    /// Also fetches the text of the parameter that the tag names now.
    void setValue(float newValue) override;
    CControlListener* getListener() const override { return listener; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    CMouseEventResult onMouseEntered(CPoint where, int buttons) override;
    CMouseEventResult onMouseExited(CPoint where, int buttons) override;
    bool onWheel(CPoint where, float distance, int buttons) override;
    using CTextEdit::onWheel;
    void looseFocus() override;
    bool attached(CViewContainer* parent) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void parentSizeChanged() override { background.expire(); }

private:
    bool isInert() const { return (flags & (kHidden | kDisabled)) != 0; }
    bool hasFocus() const;
    void fetchText(bool asNote);
    void beginDrag(CPoint where, int buttons);
    void openEntry();
    void commitEntry();

    const nHighlightSheet* sheet() const;
    void drawBackground();
    void drawOneColour();
    void drawNumberAndUnit();
    void drawFramedNumber();
    void drawText(std::string_view text, int x, std::uint32_t colour);
    int centredLeft(std::string_view text) const;

    /// Kept from the base class, which would report every typed text by itself.
    CControlListener* listener;
    ParameterTextSource* editor;
    BandHover hover;
    Mode mode;
    bool notifyOnEntry;

    BitmapFont font;
    GrabbedBackground background;
    OffscreenBitmap drawBuffer;
    CPoint insetOffset;
    std::uint32_t textColour = 0xFFFFFF;

    int flags = 0;
    int option = 0;
    bool noteDisplay = false;
    bool stripNumberOnEntry = false;
    bool truncateToFit = false;

    /// The pointer's last row, set while a drag is under way.
    std::optional<int> lastY;
};

}  // namespace fenwix
