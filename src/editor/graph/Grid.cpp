/*
 * Paints what lies behind the curves in a fixed order: the fade, the vertical frequency lines with
 * their labels, then the horizontal dB lines with theirs. The frequency part is a short-lived
 * object that walks up the decades and remembers where its last label ended, which is why its
 * steps must run from left to right. The dB part needs no such memory, as it places each line and
 * label by index. Both parts start from the same pen.
 */
#include "editor/graph/Grid.h"

#include <algorithm>
#include <string>

#include "editor/graph/Labels.h"

namespace fenwix {
namespace {

constexpr int kLeftMargin = 2;
constexpr int kRightMargin = 4;
constexpr int kFrequencyLabelRise = 11;

/// Zoomed in this far, each step of a decade is divided into fifths, and then into tenths.
constexpr double kFifthsZoom = 32;
constexpr double kTenthsZoom = 256;

/// The vertical lines and their labels, which must be drawn from left to right.
class FrequencyGrid {
public:
    FrequencyGrid(Canvas& canvas, const Plot& plot, const GraphPreferences& preferences,
                  const BitmapFont& font)
        : canvas(canvas), plot(plot), preferences(preferences), font(font) {}

    void draw() {
        // Starts at the bottom of the full range whatever the zoom, and leaves it to drawStep to
        // skip the steps out of view.
        for (double decade = ZoomWindow::kLowestFrequency; decade <= plot.zoom.high();
             decade *= 10) {
            for (int digit = 1; digit < 10; ++digit) drawStep(digit, decade);
        }
    }

private:
    // Compares the ratio of the full range with that of the visible one. If the full range spanned
    // a ratio of 2048, a factor of 32 would be passed once the view spans less than 64.
    bool isZoomedBeyond(double factor) const {
        return factor * plot.zoom.ratio() < plot.zoom.nyquist() / ZoomWindow::kLowestFrequency;
    }

    bool isLabelled(int digit) const {
        if (digit == 1) return true;
        return preferences.labelsOneTwoFive() ? digit == 2 || digit == 5 : digit % 2 == 0;
    }

    void drawStep(int digit, double decade) {
        const double frequency = digit * decade;
        // A step to the left of the view still counts while the next step is in it, because its
        // subdivisions may show. With the view starting at 250, the step at 200 is kept for its
        // lines at 260 and 280.
        if (frequency > plot.zoom.high() || frequency + decade < plot.zoom.low()) return;

        const bool isDivided = isZoomedBeyond(kFifthsZoom);
        const bool showsTenths = isZoomedBeyond(kTenthsZoom);
        drawLine(frequency, 1);
        if (isDivided || isLabelled(digit)) drawLabel(frequency, 0);
        if (!isDivided) return;

        // Counted in tenths of a decade's step, so it must be even to be met with a stride of 2.
        // Fifths after 1000 fall at 1200, 1400, 1600 and 1800, and only 1.6k is labelled.
        constexpr int kLabelledFifth = 6;
        const int stride = showsTenths ? 1 : 2;
        for (int tenth = stride; tenth < 10; tenth += stride) {
            const double between = frequency + tenth * decade / 10;
            if (between > plot.zoom.high()) break;
            drawLine(between, 0.5F);
            if (showsTenths || tenth == kLabelledFifth) drawLabel(between, 1);
        }
    }

    void drawLine(double frequency, float strength) {
        // Works on a copy, so that the weaker subdivisions fade only their own line.
        Pen pen = gridPen(preferences);
        pen.opacity *= strength;
        canvas.drawVerticalLineAA(static_cast<float>(plot.freqToX(frequency)), 0,
                                  static_cast<float>(plot.plotHeight - 1), pen);
    }

    /// A label that would run into the one before it is left out.
    void drawLabel(double frequency, int kiloDecimals) {
        // The steps and subdivisions left of the view get this far, and without this test the
        // clamp below would pull their labels into the plot.
        if (frequency < plot.zoom.low()) return;
        const std::string text = frequency < 1000 ? fixedText(frequency, 0)
                                                  : fixedText(frequency / 1000, kiloDecimals) + "k";
        const int width = font.getStringWidth(text);
        const int centred = static_cast<int>(plot.freqToX(frequency) - (width - 1) / 2);
        const int x =
            std::min(std::max(centred, kLeftMargin), plot.columnCount - width - kRightMargin);
        // The end starts at -1, left of the margin, so it holds back no first label. A label at 10
        // that is 20 wide sets it to 31, and the next must start at 32 or later.
        if (x <= lastLabelEnd) return;
        font.drawString(kWhiteText, text, canvas, x, plot.plotHeight - kFrequencyLabelRise);
        lastLabelEnd = x + width + 1;
    }

    Canvas& canvas;
    const Plot& plot;
    const GraphPreferences& preferences;
    const BitmapFont& font;
    int lastLabelEnd = -1;
};

void drawDbGrid(Canvas& canvas, const Plot& plot, const Pen& pen, const BitmapFont& font) {
    for (int line = 0; line < plot.dbLineCount(); ++line) {
        canvas.drawHorizontalLineAA(0, static_cast<float>(plot.columnCount),
                                    static_cast<float>(plot.dbLineY(line)), pen);
        // The bottom row belongs to the frequency labels.
        if (line == plot.dbLineCount() - 1) break;
        const std::string text = dbLabel(plot.displayRange - line * Plot::kDbPerGridLine);
        font.drawString(kWhiteText, text, canvas,
                        plot.columnCount - font.getStringWidth(text) - kRightMargin,
                        plot.dbLabelY(line));
    }
}

}  // namespace

Pen gridPen(const GraphPreferences& preferences) {
    return {Rgb::grey(preferences.gridGrey()), preferences.gridOpacity(), 0.5F};
}

void drawBackground(CDIB& canvas, const Plot& plot, const GraphPreferences& preferences,
                    const BitmapFont& font) {
    canvas.fillFade(plot.plotHeight);
    FrequencyGrid(canvas, plot, preferences, font).draw();
    drawDbGrid(canvas, plot, gridPen(preferences), font);
}

}  // namespace fenwix
