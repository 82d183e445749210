/*
 * Turns two linear levels into a picture of a meter. Labels and segments are rendered into a lit
 * and an unlit bitmap, and draw then only finds the row where each bar changes from one to the
 * other. setLevels raises the held peaks, and draw lets them fall once the hold time is over.
 * Style changes, attaching and resizing merely mark the bitmaps as outdated; the next
 * updateBitmaps, which draw calls first, renders them again.
 */
#include "gui/nVU.h"

#include <windows.h>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/Text.h"
#include "gui/Colour.h"
#include "vstgui/CDrawContext.h"

namespace fenwix {
namespace {

struct MeterScale {
    /// A bar's height goes with this root of the amplitude.
    double exponent;
    /// What the scale reads at full scale.
    int dbOffset;
};

constexpr MeterScale kScales[] = {{4.7, 0}, {6.75, 12}, {7.2, 14}, {6.9, 20}};
constexpr int kScaleBits = 3;
constexpr int kHoldBits = 12;
constexpr int kHoldSeconds = 5;

/// The amplitude that lights a whole bar, and the same in dB.
constexpr double kTopAmplitude = 8;
// 20 * log10(8) is 18.06, rounded here.
constexpr double kTopDb = 18;

constexpr int kLabelPitch = 15;
constexpr std::size_t kLabelMinLength = 2;
constexpr std::size_t kReadoutMaxLength = 5;
constexpr int kFirstSegmentRow = 2;
constexpr int kSegmentPitch = 2;
constexpr int kSegmentWidth = 15;

/// The segments run from red at the top to cyan at the bottom.
constexpr float kBottomHue = 180;
constexpr std::uint32_t kUnlitColour = 0x202020;
constexpr std::uint32_t kLabelColour = 0x857A6D;
constexpr CColor kPeakColour{255, 0, 0, 128};

const MeterScale& scaleOf(int style) {
    // Style 6 is scale 2 (6 & 3) with hold mode 4 (6 & 12). The mask also keeps the index within
    // the four entries.
    return kScales[style & kScaleBits];
}

float usableLevel(float level) {
    // NaN fails the comparison and becomes 0, and infinity is cut to the largest float, so the
    // logarithms and powers further on get finite input.
    return level > 0 ? std::min(level, std::numeric_limits<float>::max()) : 0.0f;
}

/// `height` is a share of the meter's.
std::string labelAt(double height, const MeterScale& scale) {
    // The rest inverts the curve of rowOf: at half height with exponent 4.7 and offset 0, 20 *
    // log10(0.5) * 4.7 + 18 is about -10.3. A height of 0 has no finite logarithm.
    if (height == 0) return "-inf";
    const std::string label =
        fixedText(20 * std::log10(height) * scale.exponent + kTopDb + scale.dbOffset, 0);
    return label.size() < kLabelMinLength ? " " + label : label;
}

}  // namespace

nVU::nVU(CControlListener* listener, const CRect& size, int tag, CDIB* fontStrip)
    : CControl(size, listener, tag),
      holdUntil(_time64(nullptr)),
      background(size),
      litBars(size),
      unlitBars(size),
      font(fontStrip) {}

void nVU::setLevels(int channelCount, float left, float right) {
    channels = channelCount;
    level = {usableLevel(left), usableLevel(isMono() ? left : right)};
    for (std::size_t channel = 0; channel < level.size(); ++channel) {
        if (level[channel] > peak[channel]) {
            peak[channel] = level[channel];
            // A new peak in either channel restarts the shared hold time, so the other channel's
            // peak is held longer as well.
            holdUntil = _time64(nullptr) + kHoldSeconds;
        }
    }
    setDirty(true);
}

void nVU::setStyle(int newStyle) {
    style = newStyle;
    redrawBitmaps = true;
    setDirty(true);
}

std::string nVU::getPeakText() const {
    return isMono() ? decibelText(peak[0]) : decibelText(peak[0]) + "  " + decibelText(peak[1]);
}

// The refresh stands first in the test so that it runs even when `redrawBitmaps` is set; the short
// circuit would otherwise skip it.
void nVU::updateBitmaps() {
    // The bars are painted over the background, so a new grab outdates them too.
    if (!background.refresh(*this) && !redrawBitmaps) return;
    redrawBitmaps = false;

    // The order matters: the labels go into the unlit bitmap once and are copied to the lit one,
    // and only then do the segments make the two differ.
    unlitBars.copyFrom(background.pixels());
    renderScale();
    litBars.copyFrom(unlitBars);
    renderSegments();
}

bool nVU::isTypeOf(std::string_view className) const {
    return className == "nVU" || CControl::isTypeOf(className);
}

std::unique_ptr<CView> nVU::newCopy() const {
    return std::make_unique<nVU>(*this);
}

void nVU::draw(CDrawContext* context) {
    updateBitmaps();
    // Expiry is checked only here, so a peak lasts until the first draw after its time. From then
    // on the peaks follow the levels at each draw, until a higher level starts a new hold.
    if (holdMode() != kHoldUntilClicked && _time64(nullptr) > holdUntil) peak = level;
    // A right peak held from two-channel use would otherwise remain on the second bar.
    if (isMono()) peak[1] = peak[0];

    const CDrawContext::SavedState saved(*context);
    context->narrowClipRect(getViewSize());
    // From here on, coordinates count from the meter's corner, as they do in the bitmaps. The clip
    // is narrowed before this, while getViewSize still fits the offset.
    context->setOffset(context->getOffset() + getViewSize().topLeft());

    const int middle = getWidth() / 2;
    drawBar(context, 0, middle, level[0]);
    drawBar(context, middle, getWidth(), level[1]);
    if (holdMode() != kHoldWithoutLines) {
        drawPeakLine(context, 0, peak[0]);
        drawPeakLine(context, getWidth() - kSegmentWidth, peak[1]);
    }
    setDirty(false);
}

CMouseEventResult nVU::onMouseDown(CPoint /*where*/, int buttons) {
    if (buttons & kLButton) peak = level;
    setDirty(true);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool nVU::attached(CViewContainer* parent) {
    // The view may now lie over a different background, so the old grab cannot be kept.
    background.expire();
    return CControl::attached(parent);
}

void nVU::setViewSize(const CRect& rect, bool invalid) {
    CControl::setViewSize(rect, invalid);
    background.expire();
}

int nVU::holdMode() const {
    return style & kHoldBits;
}

/// The topmost lit row: the first segment's for the top amplitude and above, and one below the
/// meter for silence.
int nVU::rowOf(float amplitude) const {
    // With exponent 4.7, amplitude 1 gives (1/8)^(1/4.7), about 0.64; on a meter 200 high that is
    // row 71 + 2 = 73. Amplitudes above 8 would give a negative share, which max cuts to 0.
    const double height = std::pow(amplitude / kTopAmplitude, 1 / scaleOf(style).exponent);
    return static_cast<int>(std::max(0.0, 1 - height) * getHeight()) + kFirstSegmentRow;
}

std::string nVU::decibelText(float amplitude) const {
    if (amplitude == 0) return "-inf";
    const double decibels = 20 * std::log10(double{amplitude}) + scaleOf(style).dbOffset;
    const std::string text = fixedText(decibels, 1);
    // "-100.3" has six characters and is shortened to "-100".
    return text.size() > kReadoutMaxLength ? fixedText(decibels, 0) : text;
}

void nVU::renderScale() {
    const int height = getHeight();
    // The height is a divisor below.
    if (height <= 0) return;
    for (int row = 0; row <= height; row += kLabelPitch) {
        const std::string label = labelAt(1 - static_cast<double>(row) / height, scaleOf(style));
        const int left = (getWidth() - font.getStringWidth(label)) / 2;
        font.drawString(kLabelColour, label, unlitBars, left, row);
    }
}

void nVU::renderSegments() {
    const int height = getHeight();
    for (int row = kFirstSegmentRow; row < height; row += kSegmentPitch) {
        // The hue grows downwards: on a meter 120 high, row 2 has hue 0 and row 62 has 60 * 180 /
        // 120 = 90.
        const float hue = (row - kFirstSegmentRow) * kBottomHue / height;
        for (const int left : {0, getWidth() - kSegmentWidth}) {
            const int last = left + kSegmentWidth - 1;
            unlitBars.drawPixelLine(left, row, last, row, kUnlitColour);
            litBars.drawPixelLine(left, row, last, row, hsvToColour(hue, 1, 1));
        }
    }
}

void nVU::drawBar(CDrawContext* context, int left, int right, float amplitude) const {
    // rowOf can answer a row below the meter; the cap then leaves the lit rectangle empty instead
    // of upside down.
    const int top = std::min(rowOf(amplitude), getHeight());
    // Source and destination offsets agree, so the labels run on unbroken where the two bitmaps
    // meet.
    unlitBars.draw(context, {left, 0, right, top}, {left, 0});
    litBars.draw(context, {left, top, right, getHeight()}, {left, top});
}

void nVU::drawPeakLine(CDrawContext* context, int left, float amplitude) const {
    // The row is not capped here: for silence it lies below the meter, where the clip set by draw
    // hides the line.
    const int row = rowOf(amplitude);
    context->setFrameColor(kPeakColour);
    context->moveTo({left, row});
    context->lineTo({left + kSegmentWidth - 1, row});
}

}  // namespace fenwix
