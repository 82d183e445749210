/*
 * Takes the host's audio in slices through a fixed chain: interleave into `scratch`, optional
 * mid/side encoding, the bank, gain, decoding, and back out. Each slice begins in processBlock,
 * which carries out a pending reset, fetches the settings and asks the bank for its routing, and
 * then goes through either equalise or passDry. Both of these run the bank and advance the delay
 * line, so switching between them finds both up to date. Control calls reach the audio thread
 * through the settings handover, the clip flag and a pair of reset counters.
 */
#include "dsp/AudioPath.h"

#include <algorithm>

namespace fenwix {
namespace {

constexpr int kNoChannel = -1;
constexpr int kMid = 0;
constexpr int kSide = 1;

/// The scales of sumAndDifference on the way to mid and side, and on the way back.
constexpr double kEncodeScale = 1.0;
// Encoding and decoding together double the signal, so the way back halves it: left 0.6 and right
// 0.2 become 0.8 and 0.4, then 1.2 and 0.4, then 0.6 and 0.2 again.
constexpr double kDecodeScale = 0.5;

void encodeMidSide(std::span<Frame> frames) {
    for (Frame& frame : frames) frame = sumAndDifference(frame);
}

/// The channel that is to be heard alone, if any.
int soloChannel(const AudioSettings& settings) {
    // An auto-listened band overrides the output mode.
    if (settings.listenedChannel != kNoChannel) return settings.listenedChannel == 0 ? kMid : kSide;
    switch (settings.outputMode) {
        case kOutputStereo: return kNoChannel;
        case kOutputMid: return kMid;
        case kOutputSide: return kSide;
        default: return settings.soloMute ? kMid : kSide;
    }
}

/// Leads from mid and side to the two outputs, with the solo and the width.
void decodeMidSide(std::span<Frame> frames, const AudioSettings& settings) {
    const int solo = soloChannel(settings);
    if (solo != kNoChannel && !settings.soloMute) {
        // The width has no effect here. With left 0.6 and right 0.2, a soloed mid of 0.8 puts 0.4
        // on both outputs.
        for (Frame& frame : frames) frame = Frame{frame[solo], frame[solo]} * kDecodeScale;
        return;
    }
    // The muted channel gets weight 0 and the normal decoding follows, so a side heard alone keeps
    // its width and comes out with opposite signs left and right.
    const Frame weights{solo == kSide ? 0.0 : 1.0, solo == kMid ? 0.0 : settings.width};
    for (Frame& frame : frames) frame = sumAndDifference(frame * weights) * kDecodeScale;
}

}  // namespace

/// One block, and everything that was decided for it at its start.
struct AudioPath::Block {
    std::span<Frame> frames;
    Channels channels;
    const AudioSettings& settings;
    bool midSide;
    bool hasLatency;
};

AudioPath::AudioPath()
    : scratch(kMaxBlockFrames), unheard(kMaxBlockFrames), delayLine(kDelayFrames) {}

void AudioPath::reset() {
    resetsRequested.fetch_add(1, std::memory_order_relaxed);
}

bool AudioPath::resetIsPending() const {
    // The acquire pairs with the release in carryOutReset: a reader that sees the counts agree
    // also sees the emptied meter and rings.
    return resetsDone.load(std::memory_order_acquire) !=
           resetsRequested.load(std::memory_order_relaxed);
}

void AudioPath::carryOutReset() {
    // Read before the clearing starts. If the count goes from 3 to 4 meanwhile, 3 is stored as
    // done and the next block resets again.
    const unsigned requested = resetsRequested.load(std::memory_order_relaxed);
    meter.clear();
    analyser.clear();
    std::ranges::fill(delayLine, Frame{});
    delayIndex = 0;
    resetsDone.store(requested, std::memory_order_release);
}

float AudioPath::getMeterLevel(int channel) const {
    return resetIsPending() ? 0.0f : meter.level(channel);
}

void AudioPath::getAnalyserSnapshot(double* left, double* right, int count) const {
    if (resetIsPending()) {
        std::fill_n(left, count, 0.0);
        std::fill_n(right, count, 0.0);
    } else {
        analyser.snapshot(left, right, count);
    }
}

void AudioPath::ensureScratchSize(int frames) {
    // Growing discards the old contents, which no caller relies on: each slice is written afresh.
    if (frames <= 0 || std::ssize(scratch) < frames) {
        scratch = std::vector<Frame>(std::max(frames, 0));
    }
}

void AudioPath::processAudioFloat(const float* const* inputs, float* const* outputs, int frames) {
    processAudio(inputs, outputs, frames);
}

void AudioPath::processAudioDouble(const double* const* inputs, double* const* outputs,
                                   int frames) {
    processAudio(inputs, outputs, frames);
}

template <typename Sample>
void AudioPath::processAudio(const Sample* const* inputs, Sample* const* outputs, int frames) {
    const Channels channels{true, outputs[1] != nullptr};
    const Sample* const secondInput = channels.second ? inputs[1] : nullptr;
    for (int done = 0; done < frames;) {
        // 2500 frames run as slices of 1024, 1024 and 452, each with its own settings fetch.
        const int count = std::min(frames - done, kMaxBlockFrames);
        ensureScratchSize(count);
        const std::span<Frame> block(scratch.data(), count);
        // The slice's inputs are read in full before its outputs are written, which is what lets
        // them share buffers.
        interleave(inputs[0], secondInput, done, block);
        processBlock(block, channels);
        deinterleave(block, outputs[0], outputs[1], done);
        done += count;
    }
}

void AudioPath::processBlock(std::span<Frame> frames, Channels channels) {
    if (resetIsPending()) carryOutReset();
    settings.fetch();
    const AudioSettings& current = settings.current();
    // Has to come before chooseMidSide, which depends on the routing and on whether the bank is
    // gliding.
    const EQBank::Routing& routing = bank.beginBlock();
    const bool midSide = chooseMidSide(current, channels.both(), routing.linked);
    const Block block{frames, channels, current, midSide, routing.latency != 0};

    if (current.bypass) {
        passDry(block);
    } else {
        equalise(block);
    }
    tap(block, TapPoint::AfterFilters);
    detectClipping(block);
}

// While both channels have the same response it makes no difference whether the bank works on left
// and right or on mid and side. That is the moment to change over, and the samples that are still
// inside the bank are converted, or they would come out decoded without having been encoded.
bool AudioPath::chooseMidSide(const AudioSettings& current, bool stereo, bool linked) {
    const bool needed = !linked || current.width != 1.0 || soloChannel(current) != kNoChannel;
    // Mid/side is entered at once when needed, but left only when the bank has stopped gliding,
    // since until then the two channels may still differ in response.
    const bool midSide = stereo && (needed || (bankRunsMidSide && bank.isGliding()));
    if (midSide != bankRunsMidSide) bank.mixHistory(midSide ? kEncodeScale : kDecodeScale);
    bankRunsMidSide = midSide;
    return midSide;
}

void AudioPath::equalise(const Block& block) {
    // Must precede the encoding and the bank, which overwrite the frames: the delay line keeps the
    // dry left and right.
    writeDelay(block.frames);
    if (block.midSide) encodeMidSide(block.frames);
    tap(block, TapPoint::BeforeFilters);
    bank.process(block.frames, block.channels);
    const double gain = block.settings.outputGain;
    for (Frame& frame : block.frames) frame *= gain;
    if (block.midSide) decodeMidSide(block.frames, block.settings);
}

void AudioPath::passDry(const Block& block) {
    tap(block, TapPoint::BeforeFilters);

    // The bank goes on listening. Otherwise it would come back from the bypass with the sound that
    // it held when the bypass began.
    const std::span<Frame> copy(unheard.data(), block.frames.size());
    // The bank works in place, so it gets a copy and its output is dropped; the dry frames stay
    // intact for the delay below.
    std::ranges::copy(block.frames, copy.begin());
    if (block.midSide) encodeMidSide(copy);
    bank.process(copy, block.channels);

    if (block.hasLatency) {
        exchangeWithDelay(block.frames);
    } else {
        // Without latency the input passes undelayed, but is still recorded so that the delay line
        // has no gap if latency appears.
        writeDelay(block.frames);
    }
}

void AudioPath::writeDelay(std::span<const Frame> frames) {
    const int count = static_cast<int>(frames.size());
    // Splits the block at the end of the ring: with 3 slots left, 10 frames go 3 to the end and 7
    // to the start. Relies on a block being no longer than the delay line.
    const auto wrap = frames.begin() + std::min(count, kDelayFrames - delayIndex);
    std::copy(frames.begin(), wrap, delayLine.begin() + delayIndex);
    std::copy(wrap, frames.end(), delayLine.begin());
    delayIndex = (delayIndex + count) % kDelayFrames;
}

void AudioPath::exchangeWithDelay(std::span<Frame> frames) {
    for (Frame& frame : frames) {
        // The slot at `delayIndex` holds the oldest frame, so the swap yields the input from
        // kDelayFrames earlier and stores the new one in its place.
        std::swap(frame, delayLine[delayIndex]);
        delayIndex = (delayIndex + 1) % kDelayFrames;
    }
}

void AudioPath::tap(const Block& block, TapPoint point) {
    const AudioSettings& current = block.settings;
    const bool before = point == TapPoint::BeforeFilters;
    // True at exactly one of the two tap points, so the meter is fed once per block; the
    // analyser's test below works alike.
    if (current.meterPre == before) {
        meter.updateMeterEnvelopes(block.frames, block.channels, current.attackCoefficient,
                                   current.releaseCoefficient);
    }
    if (current.analyserPre == before) analyser.feedAnalyserRings(block.frames);
}

void AudioPath::detectClipping(const Block& block) {
    if (getClipFlag()) return;
    Frame peak{};
    for (const Frame frame : block.frames) {
        const Frame size = absolute(frame);
        // Compares each channel in its own lane. A NaN fails the comparison and leaves the peak as
        // it was.
        peak = size > peak ? size : peak;
    }
    const double threshold = block.settings.clipThreshold;
    if (peak[0] > threshold || peak[1] > threshold) setClipFlag(true);
}

}  // namespace fenwix
