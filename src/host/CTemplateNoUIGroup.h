#pragma once

#include <memory>

#include "protools/CProcessGroup.h"

namespace fenwix {

/// Fenwix as the host lists it: real-time and offline, each in mono and in stereo.
class CTemplateNoUIGroup : public CEffectGroup {
public:
    CTemplateNoUIGroup();

    void Initialize() override;

protected:
    void CreateEffectTypes() override;
};

/// Null when memory has run out.
std::unique_ptr<CProcessGroup> newPlugInGroup();

}  // namespace fenwix
