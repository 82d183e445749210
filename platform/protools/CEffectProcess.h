#pragma once

#include <atomic>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "protools/CProcess.h"

struct MeterDescriptor {
    std::string name;
    EMeterType type;
    EMeterOrientation orientation;
};

/// A process with meters and saved state. Its first chunk holds the values of its controls.
class CEffectProcess : public CProcess {
public:
    CEffectProcess();

    void Initialize(const Setting& newSetting) override;
    HostResult GetProcessInfo(ProcessInfo* info) override;

    HostResult GetChunkInfo(int index, ChunkInfo* info) override;
    HostResult GetChunkSize(FourCharCode chunkID, std::int32_t* size) override;
    HostResult GetChunk(FourCharCode chunkID, SFicPlugInChunk* chunk) override;
    HostResult SetChunk(FourCharCode chunkID, const SFicPlugInChunk* chunk) override;

    HostResult GetMeterInfo(int index, MeterInfo* info) override;
    HostResult ReadMeters(std::int32_t* values, bool* clips, bool* hasClipped) override;

    /// Answers non-zero for an event that the plug-in has used.
    virtual HostResult HandleEvent(const HostEvent* event) = 0;

protected:
    /// Adds the controls and the meters. The sample rate and the channel count are known by now.
    virtual void CreateControls() = 0;

    /// Both spans have one element per meter, all zero. Full scale is 2^31.
    virtual void PollMeters(std::span<std::int32_t> values, std::span<bool> clips) = 0;

    /// Polls the meters and drops the readings, so that they start afresh.
    void DiscardMeterReadings();

    void RegisterChunk(FourCharCode chunkID, std::string name);

    std::vector<MeterDescriptor> meters;

    /// The IDs of the controls that the control-settings chunk leaves out.
    std::set<FourCharCode> unsavedControls;

    /// Some meter has clipped since this was last cleared.
    bool meterHasClipped = false;

private:
    struct RegisteredChunk {
        FourCharCode id;
        std::string name;
    };

    struct SavedControl {
        FourCharCode id;
        std::int32_t value;
    };

    std::vector<SavedControl> SavedControls() const;

    std::vector<RegisteredChunk> chunks;
};

/// The real-time side of a process.
class CEffectProcessRTAS : public virtual CEffectProcess {
public:
    HostResult SetKeyInput(bool enabled, std::int32_t source) override;
    HostResult RenderRealTime(float* const* inputs, float* const* outputs, int frames) override;

protected:
    /// Audio thread.
    virtual void RenderAudio(float* const* inputs, float* const* outputs, int frames) = 0;

    /// Whether a side-chain buffer follows the inputs. Any thread.
    bool IsKeyConnected() const { return keyConnected.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> keyConnected{false};
};

/// The offline side of a process.
class CEffectProcessAS : public virtual CEffectProcess {
public:
    HostResult RenderOffline(AudioPort* inputs, AudioPort* outputs, int* frames) override;

protected:
    /// Works on the ports and answers the number of frames processed.
    virtual int ProcessAudio(bool isBypassed) = 0;

    /// One port per channel during ProcessAudio.
    std::span<AudioPort> inputPorts;
    std::span<AudioPort> outputPorts;
};
