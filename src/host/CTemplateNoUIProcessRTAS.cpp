/*
 * Renders the effect live on a track and reports its levels, clipping and latency to the host.
 * Rendering and the latency query both heed the master bypass. The clip state is held by the
 * effect as well as the process: PollMeters carries it out, while SetClipIndicator and ResetMeters
 * write it back.
 */
#include "host/CTemplateNoUIProcessRTAS.h"

#include <algorithm>
#include <new>

namespace fenwix {
namespace {

/// The most that the host is told to make up for, in samples.
constexpr int kMaxLatency = 4095;

constexpr double kMeterFullScale = 2147483648.0;
constexpr std::int32_t kMeterClipped = -1;

std::int32_t meterValue(float level) {
    // The negated test also catches NaN, which must not reach the integer cast. A level of 0.5
    // gives 1073741824, and 1.0 or more stops at 2147483647, so no level can turn into
    // kMeterClipped.
    if (!(level > 0.0f)) return 0;
    return static_cast<std::int32_t>(std::min(level * kMeterFullScale, kMeterFullScale - 1));
}

}  // namespace

void CTemplateNoUIProcessRTAS::RenderAudio(float* const* inputs, float* const* outputs,
                                           int frames) {
    if (!effect || IsBypassed()) return PassThrough(inputs, outputs, frames);

    const int channels = GetChannelCount();
    BufferTables buffers;
    std::copy_n(inputs, channels, buffers.inputs.begin());
    std::copy_n(outputs, channels, buffers.outputs.begin());
    if (IsKeyConnected()) {
        if (StemFormatChannelCount(GetType().attributes.keyFormat) == 2) {
            buffers.inputs[2] = buffers.inputs[3] = inputs[2];
        } else {
            buffers.inputs[1] = inputs[1];
        }
    }
    effect->processReplacing(buffers.inputs.data(), buffers.outputs.data(), frames);
}

void CTemplateNoUIProcessRTAS::PollMeters(std::span<std::int32_t> values, std::span<bool> clips) {
    if (!effect) return;
    const bool isClipped = effect->getClipFlag();
    clipIndicator = isClipped;

    std::size_t position = 0;
    const auto report = [&](float level, bool showsClip) {
        // A channel without a meter takes up no position, so the values stay packed. A full span
        // ends the reporting.
        if (level == PlugBase::kNoMeter || position == values.size()) return;
        values[position] = showsClip ? kMeterClipped : meterValue(level);
        clips[position++] = showsClip;
    };
    for (int channel = 0; channel < GetChannelCount(); ++channel) {
        report(effect->getMeterLevel(channel), isClipped);
    }
    for (int channel = 0; channel < GetChannelCount(); ++channel) {
        report(effect->getGainReductionLevel(channel), false);
    }
}

HostResult CTemplateNoUIProcessRTAS::ResetMeters() {
    DiscardMeterReadings();
    meterHasClipped = false;
    SetClipIndicator(false);
    return kHostOk;
}

void CTemplateNoUIProcessRTAS::SetClipIndicator(bool isClipped) {
    CProcess::SetClipIndicator(isClipped);
    // PollMeters reads the effect's flag, so clearing the process's indicator alone would last
    // only until the next poll.
    if (effect) effect->setClipFlag(isClipped);
}

HostResult CTemplateNoUIProcessRTAS::GetLatency(std::int32_t* samples) {
    *samples = nextLatency;
    const bool isDelaying = effect && !IsBypassed();
    // Worked out now but handed over at the next query: if the delay rises from 0 to 512, this
    // call still answers 0 and the next one 512. A delay of 5000 is reported as 4095.
    nextLatency = isDelaying ? std::min(effect->getAeffect()->initialDelay, kMaxLatency) : 0;
    return kHostOk;
}

std::unique_ptr<CProcess> newProcessRTAS() {
    return std::unique_ptr<CProcess>(new (std::nothrow) CTemplateNoUIProcessRTAS);
}

}  // namespace fenwix
