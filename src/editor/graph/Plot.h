#pragma once

#include <algorithm>
#include <cmath>

#include "editor/graph/ZoomWindow.h"

namespace fenwix {

/// A position in the graph, in pixels from its top-left corner.
struct PlotPoint {
    float x = 0;
    float y = 0;
};

/// The graph's axes: a logarithmic one over the zoom window, and dB with 0 on the middle row.
struct Plot {
    static constexpr int kDbPerGridLine = 6;

    int columnCount = 1;
    int plotHeight = 1;
    int displayRange = 3;  ///< The top edge is this many dB up, the bottom edge as many down.
    ZoomWindow zoom;

    bool operator==(const Plot&) const = default;

    double freqToX(double frequency) const {
        return std::log(frequency / zoom.low()) * columnCount / std::log(zoom.ratio());
    }

    double xToFreq(double x) const {
        return zoom.low() * std::exp(std::log(zoom.ratio()) * x / columnCount);
    }

    /// The same, but no further than the edges of the zoom window.
    double visibleFreqAt(double x) const { return std::clamp(xToFreq(x), zoom.low(), zoom.high()); }

    double dbToY(double db) const { return (0.5 - db / (2 * displayRange)) * plotHeight; }
    double yToDb(double y) const { return (1 - 2 * y / plotHeight) * displayRange; }

    /// The horizontal grid lines run from the top edge (0) to the bottom edge.
    int dbLineCount() const { return 2 * displayRange / kDbPerGridLine + 1; }
    int dbLineY(int line) const { return (plotHeight - 1) * line / (dbLineCount() - 1); }

    /// The top row of a grid line's label, which stays inside the plot.
    int dbLabelY(int line) const {
        constexpr int kTextHeight = 9;
        return std::min(std::max(dbLineY(line) - kTextHeight / 2, 2), plotHeight - kTextHeight);
    }
};

}  // namespace fenwix
