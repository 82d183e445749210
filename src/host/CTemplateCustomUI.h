#pragma once

#include <memory>

#include "gui/iVSTFrameCallbackInterface.h"
#include "host/ITemplateCustomUI.h"

class AEffEditor;

namespace fenwix {

class VGEditor;

/// Keeps the effect's editor in a child window of the host's, and has both windows follow the
/// editor's size. The editor is open exactly while the child window exists. Control thread.
class CTemplateCustomUI : public ITemplateCustomUI, public iVSTFrameCallbackInterface {
public:
    /// Throws as registerWindowClass does.
    explicit CTemplateCustomUI(ITemplateProcess* owner);
    ~CTemplateCustomUI() override;

    CTemplateCustomUI(const CTemplateCustomUI&) = delete;
    CTemplateCustomUI& operator=(const CTemplateCustomUI&) = delete;

    bool registerWindowClass() final;
    bool open(HWND parent, int y) override;
    bool close() final;
    int controlValueChanged(int /*controlIndex*/, std::int32_t /*value*/) override { return 0; }
    void idle() override;
    void draw(const HostRect& area) override;
    void getRect(HostRect* rect) override;
    void setRect(const HostRect& /*rect*/) override {}
    void setControlHighlight(int controlIndex, bool on, std::int16_t state) override;
    void getTagAtPoint(int x, int y, int* controlIndex) override;
    int frameEvent(int event, int value) override;

private:
    struct Size {
        int width = 0;
        int height = 0;

        bool operator==(const Size&) const = default;
    };

    Size editorSize() const;

    /// 0 by 0 without a frame.
    Size frameSize() const;
    void followFrame();

    HINSTANCE moduleInstance = nullptr;
    AEffEditor* editor = nullptr;
    VGEditor* layoutEditor = nullptr;  ///< The same editor, if it is of that class.
    bool usesWindowClass = false;
    HWND child = nullptr;
    HostRect editorRect;
    Size lastFrameSize;
};

std::unique_ptr<CTemplateCustomUI> newCustomUI(ITemplateProcess* owner);

}  // namespace fenwix
