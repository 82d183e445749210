/*
 * Forwards the host's drawing to the custom UI, and draws nothing until one is set.
 */
#include "host/CTemplateNoUIView.h"

#include "host/ITemplateCustomUI.h"

namespace fenwix {

void CTemplateNoUIView::DrawContent(const HostRect& area) {
    if (customUI) customUI->draw(area);
}

std::unique_ptr<CCustomView> newNoUIView() {
    return std::make_unique<CTemplateNoUIView>();
}

}  // namespace fenwix
