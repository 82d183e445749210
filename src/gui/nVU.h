#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/BackgroundGrab.h"
#include "gui/BitmapFont.h"
#include "vstgui/CControl.h"

namespace fenwix {

/// The level meter: a dB scale between two bars of coloured segments, with held peaks that a click
/// resets. It may be moved, but does not grow. UI thread.
class nVU : public CControl {
public:
    /// A style is the sum of one scale and one hold mode.
    enum Scale : int { kScaleDigital, kScalePpm, kScaleVu, kScaleBbc };
    enum HoldMode : int { kHoldFiveSeconds = 0, kHoldUntilClicked = 4, kHoldWithoutLines = 8 };

    /// `fontStrip` is not owned.
    nVU(CControlListener* listener, const CRect& size, int tag, CDIB* fontStrip);

    /// Linear amplitudes, 1 being full scale. With one channel both bars show the left level.
    /// What is not a positive number counts as silence.
    void setLevels(int channelCount, float left, float right);

    void setStyle(int newStyle);

    /// The held peaks in dB on the meter's scale, such as "-6.0  -inf".
    std::string getPeakText() const;

    /// Renders the scale and the bars again if anything that they depend on has changed.
    virtual void updateBitmaps();

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    bool attached(CViewContainer* parent) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void parentSizeChanged() override { background.expire(); }

private:
    using Levels = std::array<float, 2>;

    bool isMono() const { return channels == 1; }
    int holdMode() const;
    int rowOf(float amplitude) const;
    std::string decibelText(float amplitude) const;
    void renderScale();
    void renderSegments();
    void drawBar(CDrawContext* context, int left, int right, float amplitude) const;
    void drawPeakLine(CDrawContext* context, int left, float amplitude) const;

    int channels = 2;
    Levels level{};
    Levels peak{};
    int style = 0;
    /// In calendar seconds; one for both channels.
    std::int64_t holdUntil;
    bool redrawBitmaps = true;
    GrabbedBackground background;
    OffscreenBitmap litBars;
    OffscreenBitmap unlitBars;
    BitmapFont font;
};

}  // namespace fenwix
