#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/Plug.h"
#include "host/ITemplateCustomUI.h"
#include "host/ITemplateProcess.h"
#include "protools/CEffectProcess.h"

namespace fenwix {

class CTemplateNoUIView;

/// Makes a process's effect, which is to talk to the given callback. It may answer null.
using EffectFactory = std::unique_ptr<Plug> (*)(audioMasterCallback audioMaster);

/// The equaliser with its editor.
std::unique_ptr<Plug> newEqualiser(audioMasterCallback audioMaster);

/// One inserted equaliser. It owns the effect and joins it to the host: a control for each
/// parameter, the meters, the saved state and the editor's window. Its two variants add the
/// rendering. Control thread.
class CTemplateNoUIProcess : public ITemplateProcess, public virtual CEffectProcess {
public:
    ~CTemplateNoUIProcess() override;

    HostResult Idle() override;
    HostResult HandleEvent(const HostEvent*) override { return kHostOk; }
    HostResult GetControlValueInfo(int controlIndex, std::int32_t value, std::int32_t selector,
                                   std::int32_t* answer) override;

    /// GetChunk hands over the state as GetChunkSize measured it, and fails without that call.
    HostResult GetChunkSize(FourCharCode chunkID, std::int32_t* size) override;
    HostResult GetChunk(FourCharCode chunkID, SFicPlugInChunk* chunk) override;
    HostResult SetChunk(FourCharCode chunkID, const SFicPlugInChunk* chunk) override;

    HostResult GetViewRect(HostRect* rect) override;
    HostResult SetViewPort(HostPort* port) override;
    HostResult SetControlHighlight(int controlIndex, bool on, std::int16_t state) override;
    HostResult GetControlAtPoint(HostPoint point, int* controlIndex) override;

    HostResult SetControl(int controlIndex, std::int32_t value) override;
    HostResult GetControl(int controlIndex, std::int32_t* value) override;
    HostResult GetControlDefault(int controlIndex, std::int32_t* value) override;
    void SetCustomUI(std::unique_ptr<ITemplateCustomUI> newCustomUI) override;
    HostResult BeginControlEdit(int controlIndex) override { return TouchControl(controlIndex); }
    HostResult EndControlEdit(int controlIndex) override { return ReleaseControl(controlIndex); }
    void RunIdle() override { HostIdle(nullptr); }
    HINSTANCE GetModuleInstance() const override { return moduleInstance; }
    std::int16_t EnterPlugInResources() override;
    void LeavePlugInResources(std::int16_t previous) override;
    HostResult ResizeView() override;
    AEffEditor* GetEditor() const override { return effect ? effect->getEditor() : nullptr; }

protected:
    /// The buffers as the effect takes them, null where there is no channel.
    struct BufferTables {
        std::array<float*, 16> inputs{};
        std::array<float*, 8> outputs{};
    };

    explicit CTemplateNoUIProcess(EffectFactory makeEffect);

    void CreateControls() override;
    HostResult ApplyControlValue(int controlIndex) override;
    HostResult UpdateControlDisplay(int controlIndex, std::int32_t value) override;
    std::unique_ptr<CPlugInView> CreateView() override;

    /// Copies each input to its output, which may be the same buffer. Audio thread.
    void PassThrough(float* const* inputs, float* const* outputs, int frames) const;

    /// Null when it could not be made.
    std::unique_ptr<Plug> effect;

private:
    void AddParameterControls();
    void AddMeters();

    /// Puts every control where its parameter is, without a word to the host.
    void FollowEffect();

    bool IsOwnChunk(FourCharCode chunkID) const;

    /// Makes the custom UI if there is none, and asks it for the editor's rectangle.
    void MeasureEditor();

    HINSTANCE moduleInstance;
    std::unique_ptr<ITemplateCustomUI> customUI;
    CTemplateNoUIView* view = nullptr;  ///< The library's.
    HostRect editorRect;
    std::optional<std::string> measuredChunk;
};

}  // namespace fenwix
