#pragma once

#include "host/CTemplateNoUIProcess.h"

namespace fenwix {

/// The equaliser as an insert on a track.
class CTemplateNoUIProcessRTAS : public CTemplateNoUIProcess, public CEffectProcessRTAS {
public:
    explicit CTemplateNoUIProcessRTAS(EffectFactory makeEffect = newEqualiser)
        : CTemplateNoUIProcess(makeEffect) {}

    HostResult ResetMeters() override;
    void SetClipIndicator(bool isClipped) override;

    /// Answers the latency as it was at the previous query.
    HostResult GetLatency(std::int32_t* samples) override;

protected:
    void PollMeters(std::span<std::int32_t> values, std::span<bool> clips) override;

    /// Copies the input while the master bypass is on. Audio thread.
    void RenderAudio(float* const* inputs, float* const* outputs, int frames) override;

private:
    std::int32_t nextLatency = 0;
};

/// Null when memory has run out.
std::unique_ptr<CProcess> newProcessRTAS();

}  // namespace fenwix
