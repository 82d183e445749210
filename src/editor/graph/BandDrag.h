#pragma once

#include "editor/EQGraphPrefs.h"
#include "editor/graph/BandEdits.h"
#include "editor/graph/Bands.h"

namespace fenwix {

/// The drag of a band's handle, which takes the other selected bands along. The bands and their two
/// parameters are settled when it begins, so it ends the very edits that it began, whatever has
/// happened to the selection or to the bands' types meanwhile.
class BandDrag {
public:
    /// How a drag begins.
    struct Grip {
        int band = kNoBand;
        BandSet selection;
        PlotPoint pointer;
        float grabOffsetX = 0;       ///< From the pointer to the handle, in pixels.
        bool isAlternative = false;  ///< Drags Q and its like in place of frequency and gain.
        bool fineDrag = false;
        bool auditions = false;
    };

    BandDrag(const Plug& effect, BandEdits& edits, const Plot& plot,
             const GraphPreferences& preferences)
        : effect(effect), edits(edits), plot(plot), preferences(preferences) {}

    bool isActive() const { return dragging; }

    /// Those of the drag under way, or of the last one.
    int band() const { return grip.band; }
    bool isFine() const { return grip.fineDrag; }

    /// Ends the drag under way first.
    void begin(const Grip& newGrip);
    void moveTo(PlotPoint pointer);
    void end();

private:
    void chooseFields();
    void forEachInGroup(auto action) const;
    double gainScale() const;
    void dragFrequency(double x);
    void dragGain(double y);
    void dragBy(BandField field, double change);

    const Plug& effect;
    BandEdits& edits;
    const Plot& plot;
    const GraphPreferences& preferences;

    bool dragging = false;
    Grip grip;
    Bands start;  ///< The settings when the drag began.
    BandField fieldX = kFieldFrequency;
    BandField fieldY = kFieldGain;
    PlotPoint prevPointer;
};

}  // namespace fenwix
