#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "protools/HostTypes.h"

class AEffEditor;

namespace fenwix {

class ITemplateCustomUI;

/// A process as the effect's host callback and the custom UI see it. Controls count from 1.
/// Control thread.
class ITemplateProcess {
public:
    virtual ~ITemplateProcess() = default;

    /// Moves a control and reports that to the host.
    virtual HostResult SetControl(int controlIndex, std::int32_t value) = 0;
    virtual HostResult GetControl(int controlIndex, std::int32_t* value) = 0;
    virtual HostResult GetControlDefault(int controlIndex, std::int32_t* value) = 0;
    virtual void SetCustomUI(std::unique_ptr<ITemplateCustomUI> newCustomUI) = 0;
    virtual HostResult BeginControlEdit(int controlIndex) = 0;
    virtual HostResult EndControlEdit(int controlIndex) = 0;
    virtual void RunIdle() = 0;
    virtual HINSTANCE GetModuleInstance() const = 0;

    /// Answers the resource file that LeavePlugInResources must restore.
    virtual std::int16_t EnterPlugInResources() = 0;
    virtual void LeavePlugInResources(std::int16_t previous) = 0;

    /// Asks the host to fit its window to the editor.
    virtual HostResult ResizeView() = 0;

    /// The effect's editor; null without either.
    virtual AEffEditor* GetEditor() const = 0;
};

}  // namespace fenwix
