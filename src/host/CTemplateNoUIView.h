#pragma once

#include <memory>

#include "protools/CPlugInView.h"

namespace fenwix {

class ITemplateCustomUI;

/// The library view that covers the editor and passes the host's drawing on to it. Control thread.
class CTemplateNoUIView : public CCustomView {
public:
    /// Not owned; may be null.
    virtual void SetCustomUI(ITemplateCustomUI* newCustomUI) { customUI = newCustomUI; }

protected:
    void DrawContent(const HostRect& area) override;

private:
    ITemplateCustomUI* customUI = nullptr;
};

std::unique_ptr<CCustomView> newNoUIView();

}  // namespace fenwix
