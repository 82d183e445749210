/*
 * Runs a bank of equaliser bands as filter cascades, as convolution engines, or as cascades
 * followed by a short correcting convolution, depending on the mode. Setters record a change, and
 * a forced update designs what the mode needs and then publishes the routing. On the processing
 * side, beginBlock adopts the published designs, and everything after it in the block reads the
 * adopted routing rather than the members that the setters write.
 */
#include "dsp/FFTEQBank2.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace fenwix {
namespace {

// Depends on the numeric order of the modes: one numbered below kBankModeMinimumPhase gets the
// cascades.
bool usesCascades(int mode) {
    return mode < kBankModeMinimumPhase;
}

/// Gives `copy` the design of `source` without fitting it a second time.
void copyDesign(const EQ& source, EQ& copy) {
    // Starting from unity sections leaves any section that getCoefficients does not write as a
    // pass-through.
    auto sections =
        std::bit_cast<std::array<double, kMaxSections * kBiquadCoefficients>>(kUnitySections);
    source.getCoefficients(sections.data());
    copy.setFlat(source.isFlat());
    copy.setCoefficients(sections.data());
    copy.snapshotParameters();
}

}  // namespace

FFTEQBank2::FFTEQBank2() : longEngines(std::make_unique<ConvolverPair>(kDefaultFftSize)) {}

void FFTEQBank2::setSampleRate(float hz) {
    EQBank::setSampleRate(hz);
    // The arrow resets the engines themselves; a dot would free the pair and leave the pointer
    // null.
    longEngines->reset();
    shortEngines.reset();
}

void FFTEQBank2::setMode(int newMode) {
    modeChanged = newMode != mode;
    mode = newMode;
    update(true);
}

// The new value reaches processing only when a later forced update publishes it.
void FFTEQBank2::setLinked(bool isLinked) {
    // While the channels were linked, nobody kept the second kernel up to date.
    if (isLinked != linked) kernelsStale = true;
    linked = isLinked;
}

int FFTEQBank2::getLatency() const {
    // For example, an fftSize of 4096 gives 2048 samples in these two modes.
    return mode == kBankModeAnalogPhase || mode == kBankModeLinearPhase ? fftSize / 2 : 0;
}

void FFTEQBank2::setFftSize(int size) {
    if (size == fftSize) return;
    longEngines = std::make_unique<ConvolverPair>(size);
    fftSize = size;
    // The old kernels went with the old pair. In a mode without kernels the flag stays set until a
    // mode that needs them is updated.
    kernelsStale = true;
    update(true);
}

void FFTEQBank2::update(bool force) {
    if (!force) return;
    if (modeChanged) std::ranges::for_each(allFilters(), &EQ::invalidateSnapshot);
    modeChanged = false;
    // This must precede designCascades, where copyDesign takes a new snapshot of the second
    // channel's filters and would hide their change.
    if (std::ranges::any_of(allFilters(), &EQ::parametersChanged)) kernelsStale = true;

    if (usesCascades(mode)) designCascades();
    if (mode != kBankModeIIR && kernelsStale) designKernels();

    // The routing goes last, so that no block runs an engine whose kernel is still being made.
    publish({mode, linked, getLatency()});
}

void FFTEQBank2::designCascades() {
    for (int band = 0; band < kBandCount; ++band) {
        EQ& first = filter(band, 0);
        EQ& second = filter(band, 1);
        first.recalc(true);
        // One design serves both channels unless either filter is bypassed; then the second works
        // out its own.
        if (first.isBypassed() || second.isBypassed()) {
            second.recalc(true);
        } else {
            copyDesign(first, second);
        }
    }
}

void FFTEQBank2::designKernels() {
    const float rate = getSampleRate();
    for (int channel = 0; channel < (linked ? 1 : kChannelCount); ++channel) {
        if (mode == kBankModeIIRCorrected) {
            designCorrectionKernel(allFilters(), shortEngines[channel], kShortSize, rate, channel);
        } else {
            designBankKernel((*longEngines)[channel], fftSize, allFilters(), rate, mode, channel,
                             bandMagnitudes[channel]);
        }
    }
    // The snapshots cover both channels even when only the first got a kernel, so setLinked has to
    // mark the kernels stale itself.
    std::ranges::for_each(allFilters(), &EQ::snapshotParameters);
    kernelsStale = false;
}

// The bands act in series, so gains multiply while phases add: gains of 2 and 0.5 give 1.
float FFTEQBank2::analogMagnitudeAt(float hz, int channel) const {
    float product = 1.0f;
    for (int band = 0; band < kBandCount; ++band) {
        product *= filter(band, channel).analogMagnitudeAt(hz, false);
    }
    return product;
}

float FFTEQBank2::analogPhaseAt(float hz, int channel) const {
    float sum = 0.0f;
    for (int band = 0; band < kBandCount; ++band) sum += filter(band, channel).analogPhaseAt(hz);
    return sum;
}

float FFTEQBank2::magnitudeAt(float hz, int channel) const {
    float product = 1.0f;
    for (int band = 0; band < kBandCount; ++band) product *= filter(band, channel).magnitudeAt(hz);
    return product;
}

float FFTEQBank2::matchRatioAt(float hz, int channel) const {
    const float digital = magnitudeAt(hz, channel);
    const float analog = analogMagnitudeAt(hz, channel);
    // Digital 0.5 against analog 1 gives 2. Equal values skip the division, which would give NaN
    // for two infinities.
    return digital == analog || digital == 0.0f ? 1.0f : analog / digital;
}

const EQBank::Routing& FFTEQBank2::beginBlock() {
    adoptDesigns();
    return adoptedRouting();
}

// Adopts nothing itself, so beginBlock has to come first in each block.
void FFTEQBank2::process(std::span<Frame> frames, Channels channels) {
    if (usesCascades(adoptedRouting().mode)) runCascades(frames, channels);
    runEngines(frames, channels);
}

void FFTEQBank2::runEngines(std::span<Frame> frames, Channels channels) {
    const Routing& routing = adoptedRouting();
    if (routing.mode == kBankModeIIR) return;

    // The engines keep their history while the bank is in another mode, so a NaN that got in could
    // come out again at any later time.
    for (Frame& frame : frames) frame = finiteOrZero(frame);
    ConvolverPair& engines = routing.mode == kBankModeIIRCorrected ? shortEngines : *longEngines;
    engines.process(frames, channels, routing.linked);
}

void FFTEQBank2::processDouble(double** buffers, int frames, int channelCount) {
    beginBlock();
    processAsFrames(buffers, frames, channelCount, std::bind_front(&FFTEQBank2::process, this));
}

void FFTEQBank2::processFloat(float** buffers, int frames, int channelCount) {
    // The cascades take the float buffers directly, so only runEngines follows; process would run
    // them a second time.
    if (usesCascades(beginBlock().mode)) runCascades(buffers, frames, channelCount);
    processAsFrames(buffers, frames, channelCount, std::bind_front(&FFTEQBank2::runEngines, this));
}

bool FFTEQBank2::isGliding() {
    return usesCascades(adoptedRouting().mode) && cascadesAreGliding();
}

// Includes the engines that the current mode leaves idle, as they keep their history too.
void FFTEQBank2::mixHistory(double scale) {
    mixCascadeHistory(scale);
    shortEngines.mixHistory(scale);
    longEngines->mixHistory(scale);
}

}  // namespace fenwix
