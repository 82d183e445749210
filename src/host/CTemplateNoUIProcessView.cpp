// The part of CTemplateNoUIProcess that shows the editor in the host's window.

#include "host/CTemplateCustomUI.h"
#include "host/CTemplateNoUIProcess.h"
#include "host/CTemplateNoUIView.h"
#include "protools/PlugInModule.h"

namespace fenwix {

// The process owns the custom UI while the view keeps a bare pointer to it, so both must change
// together here. Null detaches the view as well.
void CTemplateNoUIProcess::SetCustomUI(std::unique_ptr<ITemplateCustomUI> newCustomUI) {
    customUI = std::move(newCustomUI);
    if (view) view->SetCustomUI(customUI.get());
}

// The custom UI is made at the first measurement. When the editor names no rectangle, `editorRect`
// keeps what it held before.
void CTemplateNoUIProcess::MeasureEditor() {
    if (!customUI) SetCustomUI(newCustomUI(this));
    customUI->getRect(&editorRect);
}

HostResult CTemplateNoUIProcess::GetViewRect(HostRect* rect) {
    MeasureEditor();
    *rect = editorRect;
    return kHostOk;
}

std::unique_ptr<CPlugInView> CTemplateNoUIProcess::CreateView() {
    try {
        MeasureEditor();
        // The right and bottom edges serve as width and height, which fits a rectangle whose
        // corner is 0, 0.
        const HostPoint size{.v = editorRect.bottom, .h = editorRect.right};
        auto outer = std::make_unique<CNoResourceView>(GetGroup(), size);
        // A cast to a reference throws when the description yields another kind of view, so that
        // case ends in the handler below.
        view = &dynamic_cast<CTemplateNoUIView&>(
            outer->AddViewFromDescription("!NoUIView[('NoID')]", {}, size));
        view->SetCustomUI(customUI.get());
        return outer;
    } catch (...) {
        // Unwinding has already destroyed `outer`, so no address from inside it may be kept.
        // Without a custom UI, the next MeasureEditor builds a new one.
        view = nullptr;
        customUI.reset();
        return nullptr;
    }
}

HostResult CTemplateNoUIProcess::SetViewPort(HostPort* port) {
    const HostResult result = CProcess::SetViewPort(port);
    if (!port) {
        if (customUI) customUI->close();
        if (view) view->SetActive(false);
    } else if (customUI) {
        // An origin above the port's own corner means a strip that the host keeps for itself.
        const HostPoint origin = GetPortOrigin(port);
        // An origin of h 0 and v -30 opens the editor 30 pixels down; if either coordinate is
        // positive, it opens at 0.
        customUI->open(GetPortWindow(port), origin.h <= 0 && origin.v <= 0 ? -origin.v : 0);
        if (view) view->SetActive(true);
        customUI->draw(editorRect);
    }
    return result;
}

HostResult CTemplateNoUIProcess::ResizeView() {
    MeasureEditor();
    if (view) view->SetBounds(editorRect);
    if (CPlugInView* hostView = GetHostView()) hostView->SetBounds(editorRect);

    // The views have their new bounds before the token goes out, so a host that reacts at once
    // finds them in place.
    const SDSToken token{.destination = GetInstanceID(),
                         .action = kTokenSetValue,
                         .subject = kTokenWindowResize,
                         .maker = MakeCode("DGDN"),
                         .senderKind = MakeCode("Proc"),
                         .source = GetInstanceID()};
    return FicSDSDispatchToken(&token);
}

HostResult CTemplateNoUIProcess::Idle() {
    const HostResult result = CProcess::Idle();
    if (customUI) customUI->idle();
    return result;
}

HostResult CTemplateNoUIProcess::UpdateControlDisplay(int, std::int32_t) {
    // The host's automation thread moves controls too, while the UI thread makes and drops the
    // custom UI; and the editor hears of every change from the effect itself.
    return kHostOk;
}

HostResult CTemplateNoUIProcess::SetControlHighlight(int controlIndex, bool on,
                                                     std::int16_t state) {
    // An index that names no control is dropped, and the host still gets kHostOk.
    if (customUI && IsValidControlIndex(controlIndex)) {
        customUI->setControlHighlight(controlIndex, on, state);
    }
    return kHostOk;
}

HostResult CTemplateNoUIProcess::GetControlAtPoint(HostPoint point, int* controlIndex) {
    *controlIndex = 0;
    if (customUI) customUI->getTagAtPoint(point.h, point.v, controlIndex);
    return kHostOk;
}

std::int16_t CTemplateNoUIProcess::EnterPlugInResources() {
    return UsePlugInResourceFile();
}

void CTemplateNoUIProcess::LeavePlugInResources(std::int16_t previous) {
    RestoreResourceFile(previous);
}

}  // namespace fenwix
