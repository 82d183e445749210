/*
 * Ties one effect to the host in both directions. Changes from the host reach the effect through
 * ApplyControlValue, and edits made in the effect come back through hostCallback as touches,
 * releases and new control values. The constructor makes the effect; CreateControls then derives
 * controls and meters from it and starts it. The chunk methods save and restore its state, and a
 * restore ends by bringing the controls into line.
 */
#include "host/CTemplateNoUIProcess.h"

#include <algorithm>
#include <cstring>

#include "core/Resources.h"
#include "editor/PlugEdFactory.h"
#include "host/CPBControl.h"
#include "host/ControlValue.h"
#include "protools/PlugInModule.h"
#include "vstgui/ToolkitInstance.h"

namespace fenwix {
namespace {

constexpr int kMeterChannels = 2;

// Pairs a level getter of the effect with the way the host is to show it, so that AddMeters can
// treat both kinds alike.
struct MeterKind {
    float (PlugBase::*level)(int channel) const;
    const char* name;
    EMeterType type;
    EMeterOrientation orientation;
};

constexpr MeterKind kMeterKinds[] = {
    {&PlugBase::getMeterLevel, "Meter ", kMeterTypeLevel, kMeterRising},
    {&PlugBase::getGainReductionLevel, "GR ", kMeterTypeGainReduction, kMeterFalling},
};

/// What the host's control must hold for a parameter with this value.
std::int32_t controlValueFor(const PlugBase& effect, int index, float normalised) {
    // Programs and slots bring along a value of the A/B parameter that need not name the slot in
    // use. A host that recorded it would switch slots when it played it back.
    if (index == kABBank) {
        const auto slot = static_cast<float>(effect.getABSlot());
        // The comparison is in real units, so a normalised value that already names the slot goes
        // through unchanged. With slot 1 in use, a value that stands for 0 is replaced by the
        // normalised form of 1.
        if (effect.normalisedToReal(index, normalised) != slot) {
            normalised = effect.realToNormalised(index, slot);
        }
    }
    return parameterToControlValue(effect, index, normalised);
}

std::intptr_t hostCallback(AEffect* record, int opcode, int index, std::intptr_t /*value*/,
                           void* /*pointer*/, float opt) {
    // The constructor stores an ITemplateProcess pointer, so it has to be read back as that type
    // before the cast down. With several base classes, a direct cast to the process could give a
    // wrong address.
    auto* process =
        static_cast<CTemplateNoUIProcess*>(static_cast<ITemplateProcess*>(record->user));
    const int control = controlOfParameter(index);
    // Controls exist only once CreateControls has run; a call for a parameter without one is
    // dropped.
    if (!process || !process->IsValidControlIndex(control)) return 0;

    const auto& effect = static_cast<const PlugBase&>(*record->object);
    switch (opcode) {
        case kHostBeginEdit: process->BeginControlEdit(control); break;
        case kHostEndEdit: process->EndControlEdit(control); break;
        case kHostAutomate:
            process->SetControl(control, controlValueFor(effect, index, opt));
            break;
        default: break;
    }
    return 0;
}

}  // namespace

std::unique_ptr<Plug> newEqualiser(audioMasterCallback audioMaster) {
    return createEffectInstance(audioMaster, createPlugEd);
}

CTemplateNoUIProcess::CTemplateNoUIProcess(EffectFactory makeEffect)
    : moduleInstance(GetPlugInModule()) {
    // The effect reads its resources while it is being made.
    setResourceModule(moduleInstance);
    setToolkitInstance(moduleInstance);
    effect = makeEffect(hostCallback);
    // The process can live without an effect: CreateControls then adds nothing, and rendering
    // copies its input.
    if (!effect) return;

    AEffect& record = *effect->getAeffect();
    record.user = static_cast<ITemplateProcess*>(this);
    // The effect's ID is also the chunk's, which is how IsOwnChunk recognises it later.
    if (record.flags & kEffectProgramsAreChunks) RegisterChunk(record.uniqueID, "Plugin Chunk");
}

CTemplateNoUIProcess::~CTemplateNoUIProcess() {
    // An editor that closes ends its gestures, for which it needs the effect and this process.
    customUI.reset();
    effect.reset();
}

void CTemplateNoUIProcess::CreateControls() {
    if (!effect) return;
    AddParameterControls();
    AddMeters();
    // The channel count and sample rate are set before resume, so that the effect starts with
    // them.
    if (effect->usesHostChannelCount()) {
        AEffect& record = *effect->getAeffect();
        record.numInputs = record.numOutputs = GetChannelCount();
    }
    effect->setSampleRate(static_cast<float>(GetSampleRate()));
    effect->resume();

    // The effect loaded its default bank before there was a control to report it to.
    FollowEffect();
}

void CTemplateNoUIProcess::AddParameterControls() {
    // AddControl is given no position, so adding in parameter order is what lets
    // controlOfParameter find the right control.
    for (int index = 0; index < effect->getAeffect()->numParams; ++index) {
        char name[kVstTextCapacity] = {};
        effect->dispatcher(kEffectGetParameterName, index, 0, name, 0.0f);
        if (effect->getParameterStepCount(index) != 0) {
            AddControl(std::make_unique<CPBControlDiscrete>(index, *effect, name));
        } else {
            AddControl(std::make_unique<CPBControl>(index, *effect, name));
        }
    }

    masterBypassControl = controlOfParameter(kBypass);
    const CPluginControl& bypass = GetControlByIndex(masterBypassControl);
    if (bypass.IsDiscrete() && bypass.GetID() != 0) unsavedControls.insert(bypass.GetID());
}

// The list holds the level meters first and the gain reduction meters after them. PollMeters in
// the real-time variant writes its values in that same order, so the two must change together.
// Channels count from 0 in the effect but from 1 in the names.
void CTemplateNoUIProcess::AddMeters() {
    for (const MeterKind& kind : kMeterKinds) {
        for (int channel = 0; channel < kMeterChannels; ++channel) {
            if ((*effect.*kind.level)(channel) == PlugBase::kNoMeter) continue;
            meters.push_back(
                {kind.name + std::to_string(channel + 1) + "\n", kind.type, kind.orientation});
        }
    }
}

void CTemplateNoUIProcess::FollowEffect() {
    // Counting controls while indexing parameters relies on there being one control for each
    // parameter.
    for (int index = 0; index < GetControlCount(); ++index) {
        StoreControlValue(controlOfParameter(index),
                          controlValueFor(*effect, index, effect->getParameter(index)));
    }
}

void CTemplateNoUIProcess::PassThrough(float* const* inputs, float* const* outputs,
                                       int frames) const {
    for (int channel = 0; channel < GetChannelCount(); ++channel) {
        // memmove, unlike memcpy, allows input and output to be the same buffer.
        std::memmove(outputs[channel], inputs[channel], frames * sizeof(float));
    }
}

HostResult CTemplateNoUIProcess::ApplyControlValue(int controlIndex) {
    // The bypass control does not reach the effect as a parameter; the real-time variant asks
    // IsBypassed when it renders. Controls are made only when there is an effect, so a valid index
    // also allows its unchecked use below.
    if (!IsValidControlIndex(controlIndex) || controlIndex == masterBypassControl) return kHostOk;
    const int index = parameterOfControl(controlIndex);
    const std::int32_t value = GetControlByIndex(controlIndex).GetValue();
    effect->setParameter(index, controlValueToParameter(*effect, index, value));
    return kHostOk;
}

HostResult CTemplateNoUIProcess::GetControlValueInfo(int controlIndex, std::int32_t value,
                                                     std::int32_t selector, std::int32_t* answer) {
    // Only the on/off query for a switch is answered; otherwise the answer is left untouched. The
    // sign of the control value decides: -1 is off, 0 and above is on.
    if (selector != kValueInfoSwitchState || !IsValidControlIndex(controlIndex) ||
        !effect->isParameterSwitch(parameterOfControl(controlIndex))) {
        return kHostErrorUnsupported;
    }
    *answer = value >= 0;
    return kHostOk;
}

HostResult CTemplateNoUIProcess::SetControl(int controlIndex, std::int32_t value) {
    return SetControlValue(controlIndex, value);
}

HostResult CTemplateNoUIProcess::GetControl(int controlIndex, std::int32_t* value) {
    return GetControlValue(controlIndex, value);
}

HostResult CTemplateNoUIProcess::GetControlDefault(int controlIndex, std::int32_t* value) {
    return GetControlDefaultValue(controlIndex, value);
}

bool CTemplateNoUIProcess::IsOwnChunk(FourCharCode chunkID) const {
    // Without an effect no chunk is its own, so the chunk methods fall back to the base class.
    return effect && chunkID == static_cast<FourCharCode>(effect->getAeffect()->uniqueID);
}

HostResult CTemplateNoUIProcess::GetChunkSize(FourCharCode chunkID, std::int32_t* size) {
    if (!IsOwnChunk(chunkID)) return CEffectProcess::GetChunkSize(chunkID, size);

    // The state is kept for GetChunk, since automation could make it grow in the meantime.
    void* data = nullptr;
    const int bytes = effect->getChunk(&data, false);
    // The string takes its own copy, and the explicit length keeps zero bytes within the state.
    measuredChunk.emplace(static_cast<const char*>(data), bytes);
    *size = kChunkHeaderSize + bytes;
    return kHostOk;
}

HostResult CTemplateNoUIProcess::GetChunk(FourCharCode chunkID, SFicPlugInChunk* chunk) {
    if (!IsOwnChunk(chunkID)) return CEffectProcess::GetChunk(chunkID, chunk);
    if (!measuredChunk) return kHostErrorChunkNotSized;

    // The caller's chunk must have room for the size that GetChunkSize reported.
    chunk->totalSize = kChunkHeaderSize + static_cast<std::int32_t>(measuredChunk->size());
    std::ranges::copy(*measuredChunk, chunk->Data());
    // A measurement serves one call; the next GetChunk needs a new GetChunkSize.
    measuredChunk.reset();
    return kHostOk;
}

HostResult CTemplateNoUIProcess::SetChunk(FourCharCode chunkID, const SFicPlugInChunk* chunk) {
    if (!IsOwnChunk(chunkID)) return CEffectProcess::SetChunk(chunkID, chunk);
    // The size is tested first so that the subtraction cannot go below zero. A chunk refused here
    // or by the effect leaves the controls as they were.
    if (chunk->totalSize < kChunkHeaderSize ||
        effect->setChunk(chunk->Data(), chunk->totalSize - kChunkHeaderSize, false) == 0) {
        return kHostErrorUnreadableChunk;
    }

    // Whether the chunk's A/B slot was automated as it loaded depends on a preference.
    FollowEffect();
    return kHostOk;
}

}  // namespace fenwix
