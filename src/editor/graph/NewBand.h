#pragma once

#include "core/ParameterIds.h"
#include "editor/EQGraphPrefs.h"
#include "editor/graph/Plot.h"

namespace fenwix {

/// The settings of a band that the user creates by clicking on the plot.
struct NewBand {
    static NewBand at(PlotPoint point, const Plot& plot, const GraphPreferences& preferences);

    BandType type = kTypePeak;
    double frequency = 0;  ///< Hz.
    double gain = 0;       ///< dB.
    double q = 0.707;
};

}  // namespace fenwix
