#include <windows.h>

#include "core/Plug.h"

namespace fenwix {

namespace {

static_assert(kNumBands == EQBank::kBandCount);

/// Rebuilds a second, at most, while the bands run as biquads.
constexpr int kFastRebuildRate = 40;

/// A bounce outruns the clock, so this much audio earns a rebuild however little time it took.
constexpr std::uint64_t kSamplesPerRebuild = 4096;

constexpr int kDecibelsPerOrder = 6;
constexpr int kFixedOrder = 2;

struct BandShape {
    FilterType filter;
    FilterType listenFilter;  ///< Lets through what the band acts on.
    bool hasSlope;            ///< A band has either a slope or a gain.
};

/// In the order of BandType.
constexpr BandShape kBandShapes[] = {
    {kFilterPeak, kFilterBandPass, false},    {kFilterHighPass, kFilterLowPass, true},
    {kFilterLowShelf, kFilterLowPass, false}, {kFilterHighShelf, kFilterHighPass, false},
    {kFilterLowPass, kFilterHighPass, true},  {kFilterNotch, kFilterBandPass, false},
};

int bankChannel(int channels) {
    if (channels == kChannelsFirst) return 0;
    return channels == kChannelsSecond ? 1 : EQBank::kBothChannels;
}

}  // namespace

void Plug::updateDSP(bool force) {
    const auto held = holdControls();
    storeBands(force);

    // A forced update loads, undoes, ends an edit or resumes. Its bands are designed as a new
    // instance would design them; only moves in between fit on from where they were.
    if (force) audio.getBank().forgetFits();
    rebuildDeferred = !rebuildIsDue(force);
    if (!rebuildDeferred) rebuild();

    storeOutputSettings();
    audio.setSettings(settings);
}

void Plug::idleTick() {
    const auto held = holdControls();
    updateLatency();
    if (rebuildDeferred) updateDSP(false);
}

void Plug::updateLatency() {
    const auto held = holdControls();
    const int latency = audio.getBank().getLatency();
    if (latency == record.initialDelay) return;

    record.initialDelay = latency;
    ioChanged();
}

bool Plug::bandRuns(int band) const {
    if (isAutoListening()) return band == listenBand;
    return wholeValue(bandParameter(band, kFieldState)) == kStateOn;
}

int Plug::channelOfBand(int band) const {
    return bankChannel(wholeValue(bandParameter(band, kFieldChannels)));
}

void Plug::storeBands(bool force) {
    // Automation moves many a parameter a block, and each of them belongs to one band at most. The
    // other bands hold what they were given, unless auto-listen has changed what it makes of them.
    const ListenState listen{listenBand, preferences.listenGain, preferences.listenQ};
    if (!force && changedParameter != -1 && storedListen == listen) {
        if (const int band = bandOfParameter(changedParameter); band >= 0) storeBand(band, false);
        return;
    }
    for (int band = 0; band < kNumBands; ++band) storeBand(band, force);
    storedListen = listen;
}

void Plug::storeBand(int band, bool force) {
    const auto real = [&](BandField field) { return params[bandParameter(band, field)].value; };
    const BandShape& shape = kBandShapes[static_cast<int>(real(kFieldType)) - kTypePeak];
    const int slopeOrder = static_cast<int>(real(kFieldSlope)) / kDecibelsPerOrder;

    StoredBand next{shape.filter,        shape.hasSlope ? 0.0f : real(kFieldGain),
                    real(kFieldQ),       real(kFieldFrequency),
                    real(kFieldShift),   shape.hasSlope ? slopeOrder : kFixedOrder,
                    channelOfBand(band), bandRuns(band)};
    if (isAutoListening()) {
        next.filter = shape.listenFilter;
        next.gain = preferences.listenGain.value_or(next.gain);
        next.q = preferences.listenQ.value_or(next.q);
    }
    if (!force && storedBands[band] == next) return;
    storedBands[band] = next;

    // A band on one channel must leave the other, where it may have been a moment ago.
    FFTEQBank2& bank = audio.getBank();
    bank.setBandBypassed(true, band, EQBank::kBothChannels);

    bank.setBandBypassed(!next.runs, band, next.channel);
    bank.setBandType(next.filter, band, next.channel);
    bank.setBandGain(next.gain, band, next.channel);
    bank.setBandFrequency(next.frequency, band, next.channel);
    bank.setBandQ(next.q, band, next.channel);
    bank.setBandShift(next.shift, band, next.channel);
    bank.setBandOrder(next.order, band, next.channel);
}

bool Plug::bandsAreLinked() const {
    for (int band = 0; band < kNumBands; ++band) {
        // A band that is only listened to needs its mid or side as much as one that is on.
        const bool counts =
            band == listenBand || wholeValue(bandParameter(band, kFieldState)) == kStateOn;
        if (counts && channelOfBand(band) != EQBank::kBothChannels) return false;
    }
    return true;
}

bool Plug::rebuildIsDue(bool force) {
    const int rate = wholeValue(kMode) != 0 ? preferences.linearPhaseRebuildRate : kFastRebuildRate;
    const std::uint64_t quantum = GetTickCount64() * rate / 1000;

    if (processedSamples.load(std::memory_order_relaxed) >= kSamplesPerRebuild) {
        processedSamples.store(0, std::memory_order_relaxed);
    } else if (quantum == lastRebuildQuantum && !force) {
        return false;
    }
    lastRebuildQuantum = quantum;
    return true;
}

void Plug::rebuild() {
    FFTEQBank2& bank = audio.getBank();
    bank.setLinked(bandsAreLinked());
    bank.setMode(wholeValue(kMode) != 0 ? kBankModeLinearPhase : kBankModeIIR);
}

void Plug::storeOutputSettings() {
    settings.bypass = wholeValue(kBypass) != 0;
    settings.width = settings.bypass ? 1.0 : params[kWidth].value * 0.01;
    settings.outputMode = settings.bypass ? kOutputStereo : wholeValue(kOpMode);
    settings.outputGain = decibelsToGain(params[kGain].value);
    settings.listenedChannel = isAutoListening() ? channelOfBand(listenBand) : -1;
}

}  // namespace fenwix
