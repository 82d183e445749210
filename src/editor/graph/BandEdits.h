#pragma once

#include <array>

#include "core/ParameterIds.h"
#include "editor/graph/Bands.h"
#include "vstgui/CControl.h"

namespace fenwix {

/// The graph's road to the parameters. It sends a change as any control does, by lending the graph
/// the parameter's index as its tag for as long as the listener runs.
///
/// Gestures may overlap, as when the wheel turns during a drag. The host and the undo history see
/// one edit of a parameter, from the first `begin` to the last `end`, and no change outside it.
class BandEdits {
public:
    BandEdits(CControl& control, Plug& effect) : control(control), effect(effect) {}

    /// With `audition`, the effect may let the band be heard alone until the edit ends.
    void begin(int parameter, bool audition = false);
    void end(int parameter);

    /// Changes a parameter whose edit is open, within its range.
    void step(int parameter, double normalised);
    void stepBy(int parameter, double change);
    void stepToReal(int parameter, double real);

    /// Changes a parameter as an edit of its own.
    void set(int parameter, double normalised);
    void setReal(int parameter, double real);

    /// The same for Channels and Type, which the listener expects as the entry of their menu.
    void choose(int parameter, int entry);

    /// Switches a band between on and bypassed.
    void toggleBypass(const Band& band);

    /// Tells the listener of a value under another tag than the graph's own.
    void report(int tag, float value);

private:
    CControl& control;
    Plug& effect;
    std::array<int, kNumParams> openCounts{};
};

}  // namespace fenwix
