/*
 * Looks up, moves and describes the controls of one process for the host, and opens and draws its
 * view. A control moves along one of two paths: ReceiveControlValue takes a change from the host,
 * applies it and displays it, while SetControlValue stores the plug-in's own change and reports
 * it. Both store through StoreControlValue, and the thread-local tReported lets the first path
 * recognise an echo of the second.
 */
#include "protools/CProcess.h"

#include <utility>

#include "protools/PlugInModule.h"

HostResult CProcess::GetProcessInfo(ProcessInfo* info) {
    *info = {.controlCount = GetControlCount(),
             .masterBypassControl = masterBypassControl,
             .meterCount = 0,
             .chunkCount = 0};
    return kHostOk;
}

void CProcess::AddControl(std::unique_ptr<CPluginControl> control) {
    controls.push_back(std::move(control));
}

bool CProcess::IsValidControlIndex(int controlIndex) const {
    return controlIndex >= 1 && controlIndex <= GetControlCount();
}

// Index 1 is the first element of the vector. The queries below do no check of their own, so for a
// bad index the exception leaves them instead of an error code.
CPluginControl& CProcess::GetControlByIndex(int controlIndex) const {
    if (!IsValidControlIndex(controlIndex)) throw CDAEError(kHostErrorUnknownControl);
    return *controls[controlIndex - 1];
}

HostResult CProcess::GetControlInfo(int controlIndex, ControlInfo* info) {
    *info = GetControlByIndex(controlIndex).GetInfo();
    return kHostOk;
}

HostResult CProcess::GetControlValue(int controlIndex, std::int32_t* value) {
    *value = GetControlByIndex(controlIndex).GetValue();
    return kHostOk;
}

HostResult CProcess::GetControlDefaultValue(int controlIndex, std::int32_t* value) {
    *value = GetControlByIndex(controlIndex).GetDefaultValue();
    return kHostOk;
}

HostResult CProcess::GetControlValueText(int controlIndex, std::int32_t value, char* text,
                                         int maxLength) {
    GetControlByIndex(controlIndex).GetValueString(text, maxLength, value);
    return kHostOk;
}

HostResult CProcess::RealToControlValue(int controlIndex, double real, std::int32_t* value) {
    *value = GetControlByIndex(controlIndex).DoubleToControlValue(real);
    return kHostOk;
}

HostResult CProcess::ControlValueToReal(int controlIndex, std::int32_t value, double* real) {
    *real = GetControlByIndex(controlIndex).ControlValueToDouble(value);
    return kHostOk;
}

HostResult CProcess::GetControlValueInfo(int, std::int32_t, std::int32_t, std::int32_t*) {
    return kHostErrorUnsupported;
}

void CProcess::StoreControlValue(int controlIndex, std::int32_t value) {
    GetControlByIndex(controlIndex).SetValue(value);
    // Control values run evenly to both sides of zero, so the upper half of the range means on.
    // The atomic copy lets other threads read the state without looking up a control. A
    // masterBypassControl of 0 never matches, since controls count from 1.
    if (controlIndex == masterBypassControl) bypassed.store(value >= 0, std::memory_order_relaxed);
}

namespace {

/// The control that this thread is reporting to the host, and whose process. A host hands a report
/// back on the thread that made it; the same control moved on another thread is a change of its
/// own.
struct ReportedControl {
    const CProcess* process = nullptr;
    int controlIndex = 0;
};
thread_local ReportedControl tReported;

}  // namespace

HostResult CProcess::ReceiveControlValue(int controlIndex, std::int32_t value) {
    if (!IsValidControlIndex(controlIndex)) return kHostErrorUnknownControl;
    // Both parts must match: while control 3 is being reported, an echo of 3 is dropped, but a
    // change to control 4 or to another process still goes through.
    if (tReported.process == this && tReported.controlIndex == controlIndex) return kHostOk;

    StoreControlValue(controlIndex, value);
    // ApplyControlValue gets only the index, so the value has to be stored before it runs. If it
    // fails, the display is not updated but the new value stays stored.
    if (const HostResult result = ApplyControlValue(controlIndex); result != kHostOk) return result;
    return UpdateControlDisplay(controlIndex, value);
}

HostResult CProcess::SetControlValue(int controlIndex, std::int32_t value) {
    // Storing comes before the report, so a host that reads the control during the report finds
    // the new value. The echo is dropped and would not store it.
    StoreControlValue(controlIndex, value);
    // Reports can nest: if the report of control 3 leads to one of control 4, the inner call puts
    // 3 back when it ends, and later echoes of 3 are still recognised.
    const ReportedControl outer = std::exchange(tReported, {this, controlIndex});
    GetHostServices().controlChanged(GetInstanceID(), controlIndex, value);
    tReported = outer;
    return kHostOk;
}

HostResult CProcess::TouchControl(int controlIndex) {
    if (!IsValidControlIndex(controlIndex)) return kHostErrorUnknownControl;
    GetHostServices().touchControl(GetInstanceID(), controlIndex);
    return kHostOk;
}

HostResult CProcess::ReleaseControl(int controlIndex) {
    if (!IsValidControlIndex(controlIndex)) return kHostErrorUnknownControl;
    GetHostServices().releaseControl(GetInstanceID(), controlIndex);
    return kHostOk;
}

void CProcess::HostIdle(const HostEvent*) {
    GetHostServices().idle(GetInstanceID());
}

HostResult CProcess::GetLatency(std::int32_t* samples) {
    *samples = 0;
    return kHostOk;
}

HostResult CProcess::SetViewPort(HostPort* port) {
    // Closing the window keeps the view, so the next port finds it as it was left.
    if (!port) return kHostOk;
    // While CreateView answers null, each new port tries again; once a view exists, it is reused.
    if (!hostView) hostView = CreateView();
    return hostView ? kHostOk : kHostErrorNoView;
}

HostResult CProcess::DrawView(HostRect area) {
    if (hostView) hostView->Draw(area);
    return kHostOk;
}

// Answers 0, which names no control, as indices start at 1.
HostResult CProcess::GetControlAtPoint(HostPoint, int* controlIndex) {
    *controlIndex = 0;
    return kHostOk;
}
