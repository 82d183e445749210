/*
 * Turns a point on the plot into the first settings of a band. The order of the rules matters: the
 * one for gain may overrule the type chosen by frequency, and the one for zoom reads the type and
 * Q that the others left.
 */
#include "editor/graph/NewBand.h"

#include <cmath>

namespace fenwix {
namespace {

constexpr double kHighPassBelow = 20;
constexpr double kLowShelfBelow = 100;
constexpr double kHighShelfAbove = 4000;
constexpr double kLowPassAbove = 10000;

/// As shares of the display range.
constexpr double kNotchBelow = -0.9;
constexpr double kNarrowerBeyond = 0.5;

constexpr double kNarrowerQ = 1.2;
constexpr double kFullZoomQ = 20;

BandType typeForFrequency(double frequency) {
    if (frequency < kHighPassBelow) return kTypeHighPass;
    if (frequency < kLowShelfBelow) return kTypeLowShelf;
    // Must come before the high shelf's test, which these frequencies would pass too.
    if (frequency > kLowPassAbove) return kTypeLowPass;
    if (frequency > kHighShelfAbove) return kTypeHighShelf;
    return kTypePeak;
}

/// 0 with the whole range in view, 1 with a single octave.
double zoomDepth(const ZoomWindow& zoom) {
    const double octavesInAll = std::log2(zoom.nyquist() / ZoomWindow::kLowestFrequency);
    // With 4 of 10 octaves in view this gives 1 - 3 / 9, or two thirds.
    return 1 - (std::log2(zoom.ratio()) - 1) / (octavesInAll - 1);
}

}  // namespace

NewBand NewBand::at(PlotPoint point, const Plot& plot, const GraphPreferences& preferences) {
    NewBand band;
    band.frequency = plot.visibleFreqAt(point.x);
    band.gain = plot.yToDb(point.y);

    if (preferences.newTypeFollowsFrequency()) band.type = typeForFrequency(band.frequency);
    if (preferences.newTypeFollowsGain()) {
        // With a range of 12 dB, a notch starts below -10.8 dB and the narrower Q beyond 6 dB
        // either way.
        const double share = band.gain / plot.displayRange;
        if (share < kNotchBelow) {
            band.type = kTypeNotch;
        } else if (std::abs(share) > kNarrowerBeyond) {
            band.q = kNarrowerQ;
        }
    }
    if (preferences.newQFollowsZoom() && (band.type == kTypePeak || band.type == kTypeNotch)) {
        // Moves Q towards kFullZoomQ by equal ratios: from 0.707, a depth of 0.5 gives about 3.76.
        band.q *= std::pow(kFullZoomQ / band.q, zoomDepth(plot.zoom));
    }
    return band;
}

}  // namespace fenwix
