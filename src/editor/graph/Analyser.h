#pragma once

#include <array>
#include <vector>

#include "dsp/FFT.h"
#include "editor/EQGraphPrefs.h"
#include "editor/graph/Plot.h"
#include "gui/BitmapFont.h"
#include "gui/CanvasRegion.h"
#include "gui/ColumnCanvas.h"

namespace fenwix {

class Plug;

/// The live spectrum behind the curves. For each channel it holds one level per column of the
/// plot, from 0 at the bottom of its scale to 1 at the top, and lets it fall from frame to frame.
class Analyser {
public:
    static constexpr int kChannelCount = 2;

    Analyser();

    /// Forgets the levels.
    void resize(int columnCount);

    /// The share of its level that a column keeps from one frame to the next.
    void setDecay(double factor) { analyserDecay = factor; }

    /// Takes in the effect's latest samples, as one frame.
    void computeAnalyserColumns(Plug& effect, const Plot& plot,
                                const GraphPreferences& preferences);

    /// Draws the scale down the left edge, under the levels. It changes only with the axes and the
    /// preferences.
    static void drawScale(Canvas& canvas, const Plot& plot, const GraphPreferences& preferences,
                          const BitmapFont& font);

    /// Adds to `region` every pixel at which drawing the levels now would blend otherwise than the
    /// last `drawAnalyser` did. Both must be for the same axes and preferences.
    void addChanges(CanvasRegion& region, const Plot& plot,
                    const GraphPreferences& preferences) const;

    /// Draws the levels, and remembers what it drew.
    void drawAnalyser(ColumnCanvas& canvas, const Plot& plot, const GraphPreferences& preferences);

    /// The level that a column shows, in dB.
    double dbAt(int channel, int column, const GraphPreferences& preferences) const;

private:
    using Values = std::vector<double>;

    void transformToLevels(Values& samples, const Plot& plot, const GraphPreferences& preferences);
    /// Where each column's left edge lies, in bins, and the last column's right edge.
    const Values& columnEdgesFor(const Plot& plot);
    void holdPeaks(Values& columns, const Values& binLevels, const Values& edges) const;
    float heightOf(int channel, int column, const Plot& plot, bool isSummed) const;

    std::array<Values, kChannelCount> analyserColumns;

    /// The heights that the last drawing gave each channel that it drew, one for each column.
    std::array<std::vector<float>, kChannelCount> drawnHeights;
    double analyserDecay = 0.8;

    /// Each channel's samples, which become its spectrum and then the levels of its bins.
    std::array<Values, kChannelCount> spectra;
    FftTables tables{kRealFftSize};

    /// How far each bin lies above the tilt's pivot, for the bin width that they were worked out
    /// for; the width changes only with the sample rate.
    Values octavesFromPivot;
    double tiltBinWidth = 0;

    /// Of columnEdgesFor, for the zoom that they were worked out for.
    Values columnEdges;
    ZoomWindow edgesZoom;
};

}  // namespace fenwix
