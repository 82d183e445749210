// The module's side of PlugInInterface.h.

#include "protools/CProcess.h"
#include "protools/CProcessGroup.h"
#include "protools/PlugInInterface.h"
#include "protools/PlugInModule.h"

namespace {

// Successful opens that no close has matched yet. Only the first open makes the group and only the
// last close deletes it.
int gOpenCount = 0;

/// Covers a host that unloads the module without closing it.
struct Detach {
    // Runs as the module's statics are destroyed. After a regular last close the group is gone
    // already and this does nothing.
    ~Detach() { deletePlugInGroup(); }
} gDetach;

/// A host routine that calls `Method` of the group.
template <auto Method, class... Arguments>
HostResult onGroup(Arguments... arguments) {
    // The host can hold the table before the first open and after the last close, when there is no
    // group to call.
    if (!gPlugInGroup) return kHostErrorNoGroup;
    return CatchForHost([&] { return (gPlugInGroup->*Method)(arguments...); });
}

/// A host routine that calls `Method` of a process.
template <auto Method, class... Arguments>
HostResult onProcess(CProcess* process, Arguments... arguments) {
    // Only null is caught; a pointer already given to destroyProcess must not come back.
    if (!process) return kHostErrorUnknownInstance;
    return CatchForHost([&] { return (process->*Method)(arguments...); });
}

// The result is null on every failing path. On success the host owns the process and gives it back
// through destroyProcess.
HostResult createProcess(FourCharCode typeID, std::int32_t instance, double sampleRate,
                         CProcess** process) {
    *process = nullptr;
    if (!gPlugInGroup) return kHostErrorNoGroup;
    return CatchForHost([&] {
        // If NewProcess throws, unwinding restores the previous resource file before the host gets
        // the error code.
        const GroupCallGuard guard;
        *process = gPlugInGroup->NewProcess(typeID, instance, sampleRate).release();
        return kHostOk;
    });
}

void destroyProcess(CProcess* process) {
    delete process;
}

// Each field's function type decides the template's arguments: getTypeInfo makes them int and
// TypeInfo*.
constexpr PlugInRoutines kRoutines{
    .getGroupInfo = onGroup<&CProcessGroup::GetGroupInfo>,
    .getTypeInfo = onGroup<&CProcessGroup::GetTypeInfo>,
    .createProcess = createProcess,
    .destroyProcess = destroyProcess,
    .getProcessInfo = onProcess<&CProcess::GetProcessInfo>,
    .idle = onProcess<&CProcess::Idle>,
    .getControlInfo = onProcess<&CProcess::GetControlInfo>,
    .getControlValue = onProcess<&CProcess::GetControlValue>,
    .setControlValue = onProcess<&CProcess::ReceiveControlValue>,
    .getValueText = onProcess<&CProcess::GetControlValueText>,
    .getValueInfo = onProcess<&CProcess::GetControlValueInfo>,
    .realToValue = onProcess<&CProcess::RealToControlValue>,
    .valueToReal = onProcess<&CProcess::ControlValueToReal>,
    .getChunkInfo = onProcess<&CProcess::GetChunkInfo>,
    .getChunkSize = onProcess<&CProcess::GetChunkSize>,
    .getChunk = onProcess<&CProcess::GetChunk>,
    .setChunk = onProcess<&CProcess::SetChunk>,
    .getMeterInfo = onProcess<&CProcess::GetMeterInfo>,
    .readMeters = onProcess<&CProcess::ReadMeters>,
    .resetMeters = onProcess<&CProcess::ResetMeters>,
    .getLatency = onProcess<&CProcess::GetLatency>,
    .setKeyInput = onProcess<&CProcess::SetKeyInput>,
    .hostStateChanged = onProcess<&CProcess::HostStateChanged>,
    .renderRealTime = onProcess<&CProcess::RenderRealTime>,
    .renderOffline = onProcess<&CProcess::RenderOffline>,
    .getViewRect = onProcess<&CProcess::GetViewRect>,
    .setViewPort = onProcess<&CProcess::SetViewPort>,
    .drawView = onProcess<&CProcess::DrawView>,
    .setControlHighlight = onProcess<&CProcess::SetControlHighlight>,
    .getControlAtPoint = onProcess<&CProcess::GetControlAtPoint>,
};

// The group goes first, so that its destructor still finds the host's services.
void shutDown() {
    deletePlugInGroup();
    SetHostServices(nullptr);
}

}  // namespace

HostResult WinPlugInOpen(const HostServices* services) {
    if (!services) return kHostErrorUnsupported;
    // Later opens only count: their table is ignored and the first one stays in use.
    if (gOpenCount == 0) {
        // Must come before NewPlugIn, so that the group can reach the host while it is being made.
        SetHostServices(services);
        // A failed open is undone here and not counted, so the host owes no close for it and may
        // try again.
        if (const HostResult result = NewPlugIn(0); result != kHostOk) {
            shutDown();
            return result;
        }
    }
    ++gOpenCount;
    return kHostOk;
}

HostResult WinPlugInClose() {
    // After two opens the first close only lowers the count to 1, and the second shuts down. A
    // close without an open changes nothing.
    if (gOpenCount > 0 && --gOpenCount == 0) shutDown();
    return kHostOk;
}

const PlugInRoutines* _PI_GetRoutineDescriptor() {
    return &kRoutines;
}
