#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protools/hosting/HostConnection.h"
#include "protools/hosting/PlugInLibrary.h"

namespace protools {

struct MeterReadings {
    std::vector<std::int32_t> values;  ///< Full scale is 2^31.
    std::vector<bool> clips;
    bool hasClipped = false;
};

/// One inserted plug-in, mono or stereo, as its host sees it. Controls count from 1. A call that
/// the plug-in refuses throws PlugInError. Control thread, except for render. The const calls may
/// also be made on an automation thread (AutomationThread.h), and the observer then hears of what
/// the plug-in does on that thread.
class PlugInInstance : private PlugInObserver {
public:
    static constexpr int kMaxChannels = 2;

    /// `observer` may be null. Otherwise it outlives this object, as does the library.
    PlugInInstance(const PlugInLibrary& library, FourCharCode typeID, double sampleRate,
                   PlugInObserver* observer = nullptr);
    ~PlugInInstance() override;

    const TypeInfo& type() const { return typeInfo; }
    int channelCount() const { return typeInfo.inputCount; }
    std::int32_t instanceID() const { return connection.instanceID(); }
    ProcessInfo info() const;

    /// Calls any routine that takes a process, and answers its result unchecked.
    template <class Routine, class... Arguments>
    HostResult call(Routine PlugInRoutines::*routine, Arguments... arguments) const {
        return (routines.*routine)(process, arguments...);
    }

    ControlInfo control(int index) const;
    std::optional<int> findControl(std::string_view name) const;
    std::int32_t value(int index) const;
    void setValue(int index, std::int32_t value);

    /// Between a control's values and its own units; what lies outside its range is clamped.
    std::int32_t toValue(int index, double real) const;
    double toReal(int index, std::int32_t value) const;

    /// The ID of the chunk that holds the plug-in's own state.
    FourCharCode stateChunkID() const;

    /// A chunk's data, without its header.
    std::string chunk(FourCharCode id) const;
    void setChunk(FourCharCode id, std::string_view data);

    /// Processes one buffer per channel, in place or not; false when the plug-in did not. Audio
    /// thread; allocates nothing.
    bool render(float* const* inputs, float* const* outputs, int frames) noexcept;

    /// Brings everything that was set fully into force, so that the next block is processed like
    /// any later one, and answers the latency then. No other thread may be rendering.
    /// `runMessageLoop` lets the given time pass with timers firing.
    int settle(const std::function<void(std::chrono::milliseconds)>& runMessageLoop);

    /// One query of the latency, in samples.
    int latency();
    MeterReadings readMeters();

    /// Opens the editor in `window`, which from then on is kept at the editor's size.
    void openEditor(HWND window, HostPoint origin = {});
    void closeEditor();
    HostRect editorRect() const;

    /// Gives an open editor time to update itself.
    void idle() noexcept { call(&PlugInRoutines::idle); }

private:
    void controlTouched(int index) override;
    void controlChanged(int index, std::int32_t value) override;
    void controlReleased(int index) override;
    void tokenReceived(const SDSToken& token) override;
    void idleOffered() override;

    void renderSilence(int frames);
    void fitWindowToEditor() noexcept;

    const PlugInRoutines& routines;
    TypeInfo typeInfo;
    PlugInObserver* observer;
    HostConnection connection{*this};
    HostPort port;
    CProcess* process = nullptr;
};

}  // namespace protools
