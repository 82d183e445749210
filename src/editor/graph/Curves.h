#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dsp/AnalogPrototype.h"
#include "editor/EQGraphPrefs.h"
#include "editor/graph/Bands.h"
#include "gui/CanvasRegion.h"
#include "gui/ColumnCanvas.h"

namespace fenwix {

/// The response curves: each band's, and each channel's total. They come from the bands' analog
/// prototypes, which both processing modes aim at, and never from the coefficients.
///
/// It lives from frame to frame, so that a band whose design has not changed keeps its levels, and
/// so that it can tell where its next drawing will differ from the last. UI thread.
class Curves {
public:
    Curves() = default;

    /// The curves of the bands as they are now.
    Curves(Plug& effect, const Plot& plot, ChannelView view, const GraphPreferences& preferences);

    /// Takes in the bands as they are now, for the next frame.
    void update(Plug& effect, const Plot& plot, ChannelView view,
                const GraphPreferences& preferences);

    /// Makes one band's fill stronger: twice as strong for an amount of 1.
    void emphasise(int band, float amount);

    /// Adds to `region` every pixel at which drawing the curves now would blend otherwise than the
    /// last drawing did. Both must be for the same axes, view and preferences.
    void addChanges(CanvasRegion& region) const;

    /// The curves are drawn in two layers, which meet at a trace: the pivot. The lower layer holds
    /// what the traces before it draw in each column before the pivot draws there, so that it can
    /// be kept while only the pivot and what lies over it change, as when one band is dragged.
    /// This is the pivot that suits `band`, or the last one when there is no such band.
    int pivotFor(int band, int lastPivot) const;

    /// Whether the traces before `pivot` are the ones that the last drawing drew, so that the
    /// lower layer of that drawing needs to change only where `addChangesBelow` says.
    bool keepsLayerBelow(int pivot) const;

    /// Adds to `region` every pixel at which the lower layer now differs from the last drawing's.
    void addChangesBelow(CanvasRegion& region, int pivot) const;

    /// Draws the lower layer, over the background and the analyser.
    void drawBelow(ColumnCanvas& canvas, int pivot) const;

    /// Draws the upper layer over the lower, and remembers what the two drew.
    void drawAbove(ColumnCanvas& canvas, int pivot);

    /// Forgets what was drawn, for a frame that shows no curves.
    void forgetDrawing() { drawn.clear(); }

    /// The level in dB of the total curve that is drawn on top.
    double totalDbAt(int column) const;

private:
    static constexpr int kChannelCount = 2;

    /// Where a curve runs, one entry for each column.
    struct Course {
        std::vector<float> levels;    ///< dB.
        std::vector<float> heights;   ///< y on the plot.
        std::vector<float> fillEnds;  ///< Where the fill under it ends.
        int displayRange = 0;         ///< The axis that the heights are for.
        int plotHeight = 0;
    };

    /// The response of one band on one channel.
    struct Trace {
        int band = 0;
        int channel = 0;
        int order = 0;
        AnalogSections sections{};
        bool repeatsPrevious = false;  ///< The same as the trace before it, and not drawn again.
        Rgb colour;
        float fillOpacity = 0;
        std::shared_ptr<const Course> course;  ///< Shared by the frames in which it stays.

        float dbAt(float frequency) const;
        bool isSameCurveAs(const Trace& other) const;
    };

    /// What one frame drew.
    struct Drawing {
        std::vector<Trace> traces;
        std::array<std::vector<float>, kChannelCount> totalY;  ///< Empty for a channel not drawn.

        void clear() { *this = {}; }
    };

    bool showsChannel(int channel) const;
    void addTraces(Plug& effect, const Band& band, const std::vector<Trace>& previous);
    void sumTotals();
    float yOf(float db) const { return static_cast<float>(plot.dbToY(db)); }
    float fillEndOf(float db) const;
    std::shared_ptr<const Course> courseOf(const Trace& trace,
                                           const std::shared_ptr<const Course>& known) const;
    void addTrace(CanvasRegion& region, const Trace& trace, int column) const;
    void addTraceChanges(CanvasRegion& region, const Trace& now, const Trace& before) const;
    void addTotalChanges(CanvasRegion& region, const std::vector<float>& now,
                         const std::vector<float>& before) const;
    enum class Layer { Below, Above };
    void drawLayer(ColumnCanvas& canvas, int pivot, Layer layer) const;

    Plot plot;
    ChannelView view = ChannelView::Both;
    GraphPreferences preferences;
    std::vector<Trace> traces;
    /// The frequency in each column, kept while the axes stay: a 32-bit library takes long over
    /// the logarithm and the power that give it.
    std::vector<float> columnFrequencies;
    std::array<std::vector<double>, kChannelCount> totalDb;
    std::array<std::vector<float>, kChannelCount> totalY;
    Drawing drawn;
};

}  // namespace fenwix
