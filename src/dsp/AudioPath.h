#pragma once

#include <atomic>
#include <span>
#include <vector>

#include "dsp/AnalyserRings.h"
#include "dsp/FFTEQBank2.h"
#include "dsp/Handover.h"
#include "dsp/LevelMeter.h"

namespace fenwix {

/// What the outputs carry. Any other value counts as the side in "Select" and the mid in "Mute".
enum OutputMode : int { kOutputStereo = 0, kOutputMid = 1, kOutputSide = 2 };

/// Everything outside the bank that a block depends on. Whether the channels are linked is not
/// here: a block learns that from the bank, together with the designs that it applies to.
struct AudioSettings {
    /// The input passes, delayed by the bank's latency; gain, width and output mode do not apply.
    bool bypass = false;

    double outputGain = 1.0;  ///< Linear.
    double width = 1.0;       ///< The gain of the side.
    int outputMode = kOutputStereo;

    /// The channel of the band that is auto-listened: 0, 1, or -1 for both and for no band.
    int listenedChannel = -1;

    /// A solo mutes the other channel ("Mute") instead of going to both outputs ("Select").
    bool soloMute = false;

    /// Whether the meter and the analyser are fed before the bank.
    bool meterPre = false;
    bool analyserPre = false;

    /// From meterCoefficient.
    double attackCoefficient = 1.0;
    double releaseCoefficient = 1.0;

    double clipThreshold = 1.0;  ///< Linear; a sample above it sets the clip flag.
};

/// The signal's way from the host's inputs to its outputs: mid/side, the bank or the matching dry
/// delay, gain, solo and width, with taps for the meter, the analyser and the clip flag.
///
/// The two processing calls belong to the audio thread and never allocate, lock or wait. The rest
/// belongs to the control thread and may be called while audio runs. About 100 KB: not for the
/// stack of an audio thread.
class AudioPath {
public:
    static constexpr int kMaxBlockFrames = 1024;

    AudioPath();

    FFTEQBank2& getBank() { return bank; }
    const FFTEQBank2& getBank() const { return bank; }

    /// Replaces the settings as a whole, from the next block on.
    void setSettings(const AudioSettings& next) { settings.publish(next); }

    /// Empties the meters, the analyser rings and the delay lines. The audio thread does it at its
    /// next block; until then the meters and the snapshot already read as silent.
    void reset();

    /// Both arrays have two entries. A null second output makes the signal mono, and a null input
    /// is silence. An output may be the same buffer as an input.
    void processAudioFloat(const float* const* inputs, float* const* outputs, int frames);
    void processAudioDouble(const double* const* inputs, double* const* outputs, int frames);

    /// Linear; the second channel's for any `channel` but 0. Any thread.
    float getMeterLevel(int channel) const;

    /// Set by a sample above the threshold, until it is cleared from outside. Any thread.
    bool getClipFlag() const { return clipped.load(std::memory_order_relaxed); }
    void setClipFlag(bool flag) { clipped.store(flag, std::memory_order_relaxed); }

    /// The last `count` samples at the analyser's tap, at most AnalyserRings::kLength, oldest
    /// first.
    void getAnalyserSnapshot(double* left, double* right, int count) const;

    /// Makes the working buffer hold at least `frames`; 0 frees it. It is made for kMaxBlockFrames,
    /// which is all that a block asks for. Not while audio runs.
    void ensureScratchSize(int frames);

private:
    static constexpr int kDelayFrames = FFTEQBank2::kDefaultFftSize / 2;

    struct Block;
    enum class TapPoint { BeforeFilters, AfterFilters };

    template <typename Sample>
    void processAudio(const Sample* const* inputs, Sample* const* outputs, int frames);

    void processBlock(std::span<Frame> frames, Channels channels);
    bool resetIsPending() const;
    void carryOutReset();
    void equalise(const Block& block);
    void passDry(const Block& block);
    bool chooseMidSide(const AudioSettings& current, bool stereo, bool linked);
    void exchangeWithDelay(std::span<Frame> frames);
    void writeDelay(std::span<const Frame> frames);
    void tap(const Block& block, TapPoint point);
    void detectClipping(const Block& block);

    FFTEQBank2 bank;
    Handover<AudioSettings> settings;
    LevelMeter meter;
    AnalyserRings analyser;
    std::atomic<bool> clipped = false;
    std::atomic<unsigned> resetsRequested = 0;
    std::atomic<unsigned> resetsDone = 0;

    std::vector<Frame> scratch;
    std::vector<Frame> unheard;
    std::vector<Frame> delayLine;
    int delayIndex = 0;
    bool bankRunsMidSide = false;
};

}  // namespace fenwix
