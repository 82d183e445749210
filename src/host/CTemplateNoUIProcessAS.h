#pragma once

#include "host/CTemplateNoUIProcess.h"

namespace fenwix {

/// The equaliser as an offline process on a file. It has no bypass, and reports neither levels
/// nor latency.
class CTemplateNoUIProcessAS : public CTemplateNoUIProcess, public CEffectProcessAS {
public:
    explicit CTemplateNoUIProcessAS(EffectFactory makeEffect = newEqualiser)
        : CTemplateNoUIProcess(makeEffect) {}

    /// Makes the effect forget the previous pass.
    HostResult HostStateChanged() override;

protected:
    void PollMeters(std::span<std::int32_t> values, std::span<bool> clips) override;
    int ProcessAudio(bool isBypassed) override;
};

/// Null when memory has run out.
std::unique_ptr<CProcess> newProcessAS();

}  // namespace fenwix
