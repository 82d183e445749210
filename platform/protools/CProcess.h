#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "protools/CEffectType.h"
#include "protools/CPlugInView.h"
#include "protools/CPluginControl.h"
#include "protools/PlugInInterface.h"

class CProcessGroup;

/// A key press or a click that the host passes on. Only the host knows what is inside.
struct HostEvent;

/// One instance of a plug-in: its controls and its view, and every call that the host can make of
/// it. The calls that only some kinds of process understand answer kHostErrorUnsupported here.
/// Controls count from 1. Control thread, except where a comment says otherwise.
class CProcess {
public:
    /// The group and the type outlive the process.
    struct Setting {
        const CProcessGroup* group = nullptr;
        const CEffectType* type = nullptr;
        std::int32_t instanceID = 0;
        double sampleRate = 0;
    };

    virtual ~CProcess() = default;

    /// Called once, between construction and the host's first call.
    virtual void Initialize(const Setting& newSetting) { setting = newSetting; }

    virtual HostResult GetProcessInfo(ProcessInfo* info);
    virtual HostResult Idle() { return kHostOk; }

    bool IsValidControlIndex(int controlIndex) const;
    HostResult GetControlInfo(int controlIndex, ControlInfo* info);
    HostResult GetControlValue(int controlIndex, std::int32_t* value);
    HostResult GetControlDefaultValue(int controlIndex, std::int32_t* value);
    HostResult GetControlValueText(int controlIndex, std::int32_t value, char* text, int maxLength);
    HostResult RealToControlValue(int controlIndex, double real, std::int32_t* value);
    HostResult ControlValueToReal(int controlIndex, std::int32_t value, double* real);
    virtual HostResult GetControlValueInfo(int controlIndex, std::int32_t value,
                                           std::int32_t selector, std::int32_t* answer);

    /// The host moves a control: the value is stored, applied and displayed. What a host hands
    /// back while it is being told of the plug-in's own change is not applied a second time.
    HostResult ReceiveControlValue(int controlIndex, std::int32_t value);

    virtual HostResult GetChunkInfo(int, ChunkInfo*) { return kHostErrorUnknownChunk; }

    /// The size, header included, of the record that the GetChunk after it fills.
    virtual HostResult GetChunkSize(FourCharCode, std::int32_t*) { return kHostErrorUnknownChunk; }
    virtual HostResult GetChunk(FourCharCode, SFicPlugInChunk*) { return kHostErrorUnknownChunk; }
    virtual HostResult SetChunk(FourCharCode, const SFicPlugInChunk*) {
        return kHostErrorUnknownChunk;
    }

    virtual HostResult GetMeterInfo(int, MeterInfo*) { return kHostErrorUnsupported; }

    /// One value and one clip flag per meter, and whether the process's clip light is on.
    virtual HostResult ReadMeters(std::int32_t*, bool*, bool*) { return kHostErrorUnsupported; }
    virtual HostResult ResetMeters() { return kHostErrorUnsupported; }
    virtual void SetClipIndicator(bool isClipped) { clipIndicator = isClipped; }

    virtual HostResult GetLatency(std::int32_t* samples);
    virtual HostResult SetKeyInput(bool, std::int32_t) { return kHostErrorUnsupported; }

    /// The host is about to begin a new offline pass.
    virtual HostResult HostStateChanged() { return kHostOk; }

    /// One buffer per channel; a connected key follows the inputs. Audio thread.
    virtual HostResult RenderRealTime(float* const*, float* const*, int) {
        return kHostErrorUnsupported;
    }

    /// One port per channel. Answers the number of frames processed through the last argument.
    virtual HostResult RenderOffline(AudioPort*, AudioPort*, int*) { return kHostErrorUnsupported; }

    virtual HostResult GetViewRect(HostRect*) { return kHostErrorNoView; }

    /// The host opens its plug-in window, or with null closes it. The first port makes the view.
    virtual HostResult SetViewPort(HostPort* port);
    HostResult DrawView(HostRect area);
    virtual HostResult SetControlHighlight(int, bool, std::int16_t) { return kHostOk; }
    virtual HostResult GetControlAtPoint(HostPoint point, int* controlIndex);

protected:
    const CProcessGroup& GetGroup() const { return *setting.group; }
    const CEffectType& GetType() const { return *setting.type; }
    std::int32_t GetInstanceID() const { return setting.instanceID; }
    double GetSampleRate() const { return setting.sampleRate; }
    int GetChannelCount() const { return setting.type->attributes.inputCount; }

    void AddControl(std::unique_ptr<CPluginControl> control);
    int GetControlCount() const { return static_cast<int>(controls.size()); }

    /// Throws CDAEError for an index that names no control.
    CPluginControl& GetControlByIndex(int controlIndex) const;

    /// Stores a value and tells nobody.
    void StoreControlValue(int controlIndex, std::int32_t value);

    /// The plug-in has moved a control itself: the value is stored and reported to the host.
    HostResult SetControlValue(int controlIndex, std::int32_t value);

    /// The start and the end of a gesture on a control.
    HostResult TouchControl(int controlIndex);
    HostResult ReleaseControl(int controlIndex);

    /// Lends the host some time during long work.
    void HostIdle(const HostEvent* event);

    /// Brings the value that the host has just set into effect.
    virtual HostResult ApplyControlValue(int /*controlIndex*/) { return kHostOk; }
    virtual HostResult UpdateControlDisplay(int /*controlIndex*/, std::int32_t) { return kHostOk; }

    /// Null when the process has no view.
    virtual std::unique_ptr<CPlugInView> CreateView() { return nullptr; }
    CPlugInView* GetHostView() const { return hostView.get(); }

    /// Whether the master-bypass control is on. Any thread.
    bool IsBypassed() const { return bypassed.load(std::memory_order_relaxed); }

    int masterBypassControl = 0;
    bool clipIndicator = false;

private:
    Setting setting;
    std::vector<std::unique_ptr<CPluginControl>> controls;
    std::unique_ptr<CPlugInView> hostView;
    std::atomic<bool> bypassed{false};
};
