#pragma once

#include <vector>

#include "dsp/AnalogPrototype.h"
#include "editor/EQGraphPrefs.h"
#include "editor/graph/Bands.h"
#include "gui/ColumnCanvas.h"

namespace fenwix {

/// The response curves of one frame: each band's, and each channel's total. They come from the
/// bands' analog prototypes, which both processing modes aim at, and never from the coefficients.
class Curves {
public:
    Curves(Plug& effect, const Plot& plot, ChannelView view, const GraphPreferences& preferences);

    /// Makes one band's fill stronger: twice as strong for an amount of 1.
    void emphasise(int band, float amount);

    void drawCurves(ColumnCanvas& canvas);

    /// The level in dB of the total curve that is drawn on top.
    double totalDbAt(int column) const;

private:
    static constexpr int kChannelCount = 2;

    /// The response of one band on one channel.
    struct Trace {
        int band = 0;
        int channel = 0;
        int order = 0;
        AnalogSections sections{};
        bool repeatsPrevious = false;  ///< The same as the trace before it, and not drawn again.
        Rgb colour;
        float fillOpacity = 0;
        float previousY = 0;

        float dbAt(float frequency) const;
    };

    bool showsChannel(int channel) const;
    void addTraces(Plug& effect, const Band& band);
    void drawTrace(ColumnCanvas& canvas, Trace& trace, int column, float db) const;

    const Plot& plot;
    ChannelView view;
    const GraphPreferences& preferences;
    std::vector<Trace> traces;
};

}  // namespace fenwix
