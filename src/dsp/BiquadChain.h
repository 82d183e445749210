#pragma once

#include <array>
#include <span>

#include "dsp/Biquad.h"
#include "dsp/Frame.h"
#include "dsp/Glide.h"

namespace fenwix {

/// All that the audio thread needs to know of one band on one channel, handed over as one value.
struct ChainDesign {
    BiquadSections sections = kUnitySections;  ///< Unity where the order needs none.
    bool flat = false;
    bool bypassed = true;

    /// Requests are counted, so that none is lost when a later design overtakes this one.
    unsigned resets = 0;  ///< Requests to forget the past samples.
    unsigned jumps = 0;   ///< Requests to go to unity without a glide.

    /// The glide to this design from `glideFrom`, worked out ahead by the control thread. A chain
    /// that rests at `glideFrom` takes it as it is, and spares the audio thread the test of whether
    /// a straight glide would ring. Any other chain works its glide out itself.
    Glide plannedGlide;
    BiquadSections glideFrom = kUnitySections;

    /// What the chain runs once a glide to this design is over.
    const BiquadSections& wanted() const { return flat ? kUnitySections : sections; }

    /// Plans the glide from the design that was handed over before this one. Control thread.
    void planGlideFrom(const ChainDesign& previous);
};

/// The last glide that a chain worked out for itself, so that the other channel of the same band,
/// which stands where this one stood and goes where it goes, need not work it out again.
struct GlideMemo {
    BiquadSections from = kUnitySections;
    const Glide* glide = nullptr;  ///< That chain's own, until it adopts a design again.
};

/// Clears a section's state once it is not finite or has died away. All four values go together:
/// zeroing one of them alone would set the filter ringing again.
void flushState(BiquadState<double>& state);

/// The same for the state of each channel in its lane.
void flushState(BiquadState<Frame>& state);

/// The running biquads of one band on one channel, with their glide. Audio thread.
///
/// It lives in a band filter, between what the control thread writes there for every design. Lines
/// of its own keep those writes from taking its cache lines away from the audio thread.
class alignas(64) BiquadChain {
public:
    /// Starts a glide, unless the chain is already at these coefficients or on its way there. A
    /// glide that it works out itself it takes from `memo` where that holds the same, and leaves
    /// there.
    void adopt(const ChainDesign& next, GlideMemo* memo = nullptr);

    /// Filters in place, section by section.
    void process(std::span<double> samples);

    /// The same with every section's output rounded to single precision. Here a bypassed band
    /// rests as a flat one does.
    void process(std::span<float> samples);

    bool isGliding() const { return rampCounter >= 0; }

    /// The glide's samples before the one that has the targets; -1 once that one has passed.
    int samplesToGo() const { return rampCounter; }
    const Glide& path() const { return glide; }

    /// Moves the glide on by `frames` that another loop has filtered. True when it ended there:
    /// then the stages that have gone are cleared, and the running stages are the steady ones.
    bool advance(int frames);

    /// The sections that shape the signal now: none while a flat band rests, and during a glide
    /// also those that are on their way out.
    int runningStages() const { return isGliding() ? glidingStages : steadyStages; }

    /// The coefficients that a stage has once the glide is over.
    const BiquadCoeffs& target(int stage) const { return glide.end()[stage]; }

    BiquadState<double>& state(int stage) { return states[stage]; }

    /// Clears the state of every section that is not finite or has died away (flushState()). Often
    /// enough that a tail that falls steeply is cut off before it reaches the denormals.
    void flushStates();

private:
    void startGlide(const Glide& path);
    /// Starts the glide that `glide` already holds, where `stagesBefore` stages ran before it.
    void startHeldGlide(int stagesBefore);

    template <typename Filter>
    void run(int frames, Filter filter);

    Glide glide;

    /// Zero for every stage that is not running, so that it can join in without a click.
    std::array<BiquadState<double>, kMaxSections> states{};

    int steadyStages = 0;
    int glidingStages = 0;
    int rampCounter = -1;  ///< Samples before the one that has the targets; -1 after it.
    bool bypassed = true;
    unsigned resets = 0;
    unsigned jumps = 0;
};

}  // namespace fenwix
