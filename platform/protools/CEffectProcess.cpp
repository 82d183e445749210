/*
 * Saves and restores control values as a chunk, gathers meter readings, and hands real-time and
 * offline rendering on to derived classes. Initialize lets the derived class create its controls
 * and meters, and the later queries count and index whatever it added. The chunk is a header
 * followed by a flat array of ID and value pairs, which SetChunk matches by ID, so the order of
 * the controls may differ between saving and loading.
 */
#include "protools/CEffectProcess.h"

#include <algorithm>
#include <memory>
#include <utility>

CEffectProcess::CEffectProcess() {
    RegisterChunk(kControlSettingsChunkID, "Control Settings");
}

// The base call comes first because it stores the setting, from which CreateControls reads the
// sample rate and the channel count.
void CEffectProcess::Initialize(const Setting& newSetting) {
    CProcess::Initialize(newSetting);
    CreateControls();
}

HostResult CEffectProcess::GetProcessInfo(ProcessInfo* info) {
    // The base call overwrites the whole record and zeroes both counts below, so they must be
    // filled in after it.
    CProcess::GetProcessInfo(info);
    info->meterCount = static_cast<int>(meters.size());
    info->chunkCount = static_cast<int>(chunks.size());
    return kHostOk;
}

void CEffectProcess::RegisterChunk(FourCharCode chunkID, std::string name) {
    chunks.push_back({chunkID, std::move(name)});
}

HostResult CEffectProcess::GetChunkInfo(int index, ChunkInfo* info) {
    if (index < 0 || index >= std::ssize(chunks)) return kHostErrorUnknownChunk;
    *info = {chunks[index].id, chunks[index].name.c_str()};
    return kHostOk;
}

std::vector<CEffectProcess::SavedControl> CEffectProcess::SavedControls() const {
    std::vector<SavedControl> saved;
    for (int index = 1; index <= GetControlCount(); ++index) {
        const CPluginControl& control = GetControlByIndex(index);
        if (!unsavedControls.contains(control.GetID())) {
            saved.push_back({control.GetID(), control.GetValue()});
        }
    }
    return saved;
}

HostResult CEffectProcess::GetChunkSize(FourCharCode chunkID, std::int32_t* size) {
    if (chunkID != kControlSettingsChunkID) return kHostErrorUnknownChunk;
    const auto bytes = SavedControls().size() * sizeof(SavedControl);
    *size = kChunkHeaderSize + static_cast<std::int32_t>(bytes);
    return kHostOk;
}

HostResult CEffectProcess::GetChunk(FourCharCode chunkID, SFicPlugInChunk* chunk) {
    // The qualified call ignores any override of GetChunkSize, so the size always describes the
    // record that is written below.
    const HostResult result = CEffectProcess::GetChunkSize(chunkID, &chunk->totalSize);
    if (result != kHostOk) return result;

    const auto saved = SavedControls();
    std::copy_n(reinterpret_cast<const char*>(saved.data()), chunk->totalSize - kChunkHeaderSize,
                chunk->Data());
    return kHostOk;
}

HostResult CEffectProcess::SetChunk(FourCharCode chunkID, const SFicPlugInChunk* chunk) {
    if (chunkID != kControlSettingsChunkID) return kHostErrorUnknownChunk;
    if (chunk->totalSize < kChunkHeaderSize) return kHostErrorUnreadableChunk;

    // The division drops an incomplete pair at the end. A chunk that is only a header gives an
    // empty list, and no control moves.
    std::vector<SavedControl> saved((chunk->totalSize - kChunkHeaderSize) / sizeof(SavedControl));
    std::copy_n(chunk->Data(), saved.size() * sizeof(SavedControl),
                reinterpret_cast<char*>(saved.data()));

    // A control such as a slot selector moves others, so a second pass puts those right again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int index = 1; index <= GetControlCount(); ++index) {
            const FourCharCode id = GetControlByIndex(index).GetID();
            // The first pair with a matching ID wins. A control without a pair keeps its present
            // value, and a pair without a control is ignored.
            const auto found = std::ranges::find(saved, id, &SavedControl::id);
            if (found != saved.end() && !unsavedControls.contains(id)) {
                // This is the host's own path for moving a control, so the value is applied and
                // displayed as well as stored.
                ReceiveControlValue(index, found->value);
            }
        }
    }
    return kHostOk;
}

HostResult CEffectProcess::GetMeterInfo(int index, MeterInfo* info) {
    if (index < 0 || index >= std::ssize(meters)) return kHostErrorUnsupported;
    *info = {meters[index].name.c_str(), meters[index].type, meters[index].orientation};
    return kHostOk;
}

HostResult CEffectProcess::ReadMeters(std::int32_t* values, bool* clips, bool* hasClipped) {
    const std::size_t count = meters.size();
    // PollMeters is promised zeroed spans, so both arrays are cleared before each poll.
    std::fill_n(values, count, 0);
    std::fill_n(clips, count, false);
    PollMeters({values, count}, {clips, count});
    // The flag latches: a clip seen in one reading is still reported by later ones, even when
    // their own clip flags are all false.
    if (std::count(clips, clips + count, true) > 0) meterHasClipped = true;
    *hasClipped = meterHasClipped || clipIndicator;
    return kHostOk;
}

void CEffectProcess::DiscardMeterReadings() {
    std::vector<std::int32_t> values(meters.size());
    // A std::vector<bool> packs its bits and cannot back a span of bool, hence the plain array,
    // which make_unique fills with false.
    const auto clips = std::make_unique<bool[]>(meters.size());
    PollMeters(values, {clips.get(), meters.size()});
}

HostResult CEffectProcessRTAS::SetKeyInput(bool enabled, std::int32_t source) {
    // A key counts as connected only when it is both enabled and given a source.
    keyConnected.store(enabled && source != kNoKeySource, std::memory_order_relaxed);
    return kHostOk;
}

HostResult CEffectProcessRTAS::RenderRealTime(float* const* inputs, float* const* outputs,
                                              int frames) {
    if (frames > 0) RenderAudio(inputs, outputs, frames);
    return kHostOk;
}

HostResult CEffectProcessAS::RenderOffline(AudioPort* inputs, AudioPort* outputs, int* frames) {
    const CEffectType::Attributes& type = GetType().attributes;
    // A null port array gives an empty span, whatever channel count the type declares.
    inputPorts = {inputs, static_cast<std::size_t>(inputs ? type.inputCount : 0)};
    outputPorts = {outputs, static_cast<std::size_t>(outputs ? type.outputCount : 0)};
    *frames = ProcessAudio(IsBypassed());
    // The spans point into the arrays of this one call, so they are emptied before it returns.
    inputPorts = outputPorts = {};
    return kHostOk;
}
