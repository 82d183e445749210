/*
 * Connects a tree of views to a system window and to the editor. Window messages go to the surface
 * for painting and to the input object for the rest, while idle turns dirty views into invalid
 * areas and has them rendered. Pointer, wheel and key events are routed by three non-owning
 * pointers, to the modal, the focused and the hovered view, which forgetView must clear before a
 * view goes away. Open edits are recorded so that close can end them while the editor can still be
 * told.
 */
#include "vstgui/CFrame.h"

#include <algorithm>

#include "vstgui/CDrawContext.h"
#include "vstgui/DropTarget.h"
#include "vstgui/FrameInput.h"
#include "vstgui/FrameSurface.h"

CFrame::CFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor,
               FrameWindowFactory& windows)
    : CViewContainer(size.movedTo({})),
      editor(editor),
      windows(windows),
      surface(std::make_unique<FrameSurface>(*this)),
      input(std::make_unique<FrameInput>(*this)) {
    // The surface must exist by now, because initFrame invalidates it. Without a parent the frame
    // has no window until initFrame is called.
    if (parentWindow) initFrame(parentWindow);
}

CFrame::~CFrame() {
    close();
    // The views call back into the frame as they leave, so they cannot wait for the base class.
    removeAll();
}

bool CFrame::initFrame(void* parentWindow) {
    window = windows.createFrameWindow(*this, static_cast<HWND>(parentWindow));
    setDropActive(true);
    surface->invalidate(getSize());
    return window != nullptr;
}

// Only the first call does anything, including calls made from within it. Dragging, focus and the
// modal view are ended first, since their handlers may still end edits; whatever edits remain are
// ended next, and only then is the editor let go.
void CFrame::close() {
    if (std::exchange(closed, true)) return;
    endDrag();
    setFocusView(nullptr);
    setModalView(nullptr);
    while (!openEdits.empty()) endEdit(openEdits.back());
    editor = nullptr;

    // Revoking needs the window to exist still, so it comes before the destruction.
    setDropActive(false);
    // The member is cleared before the window is destroyed, so messages sent during destruction
    // find no window to act on.
    if (window) windows.destroyFrameWindow(std::exchange(window, nullptr));
}

void CFrame::setDropActive(bool active) {
    if (!window || active == dropActive) return;
    if (active) {
        // Recorded only on success, so that each revocation matches a registration.
        dropActive = SUCCEEDED(RegisterDragDrop(window, &frameDropTarget()));
    } else {
        RevokeDragDrop(window);
        dropActive = false;
    }
}

std::optional<LRESULT> CFrame::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handling a message may make the owner give up its reference; this one delays the deletion
    // until the handler has returned.
    const Ref<CFrame> keepAlive(this);
    switch (message) {
        case WM_PAINT: surface->paint(); return 0;
        // Painting covers every pixel, so erasing first would only flicker.
        case WM_ERASEBKGND: return 1;
        // The host has destroyed its window without closing the editor first.
        case WM_DESTROY: setDropActive(false); return 0;
        default: return input->handleMessage(message, wParam, lParam);
    }
}

void CFrame::idle() {
    // The frame and its views must be invalidated before the surface renders. UpdateWindow then
    // has a pending WM_PAINT delivered at once instead of leaving it to wait behind other
    // messages.
    if (isDirty()) invalid();
    invalidateDirtyViews();
    surface->render();
    if (window) UpdateWindow(window);
}

void CFrame::doIdleStuff() {
    if (editor) editor->doIdleStuff();
}

void CFrame::setSize(int width, int height) {
    const CRect size(0, 0, width, height);
    if (size == getSize()) return;
    // An open menu or field was placed for the old size.
    if (modalView) setFocusView(nullptr);
    setViewSize(size, false);
    setMouseableArea(size);
    if (window) {
        SetWindowPos(window, HWND_TOP, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    invalid();
}

void CFrame::beginEdit(int tag) {
    if (!editor) return;
    // The same tag may be listed more than once; each endEdit takes out one entry.
    openEdits.push_back(tag);
    editor->beginEdit(tag);
}

void CFrame::endEdit(int tag) {
    const auto edit = std::ranges::find(openEdits, tag);
    if (edit == openEdits.end()) return;
    openEdits.erase(edit);
    // A listed tag implies an editor, because beginEdit adds none without one and close empties
    // the list before clearing the pointer.
    editor->endEdit(tag);
}

void CFrame::setFocusView(CView* view) {
    if (view == focusView) return;
    // The pointer changes before the old view is told, so a handler that moves the focus to a
    // third view is respected, and `view` does not get takeFocus.
    if (CView* previous = std::exchange(focusView, view)) previous->looseFocus();
    // The old view may have moved the focus on again.
    if (view && view == focusView) view->takeFocus();
}

void CFrame::setModalView(CView* view) {
    if (view == modalView) return;
    // The area that the old modal view covered has to be drawn again without it.
    if (CView* previous = std::exchange(modalView, view)) invalidRect(previous->getViewSize());
    if (!view) {
        input->returnKeyboard();
        return;
    }
    view->attached(this);
    invalidRect(view->getViewSize());
    input->borrowKeyboard();
}

void CFrame::forgetView(CView* view) {
    // The departing view gets no looseFocus or onMouseExited call. It must still be alive, though,
    // as setModalView reads its size.
    if (view == focusView) focusView = nullptr;
    if (view == hoveredView) hoveredView = nullptr;
    if (view == modalView) setModalView(nullptr);
}

CPoint CFrame::getCurrentMouseLocation() const {
    POINT point{};
    // Without a window, or when the system cannot answer, the position of the last mouse event has
    // to do.
    if (!window || !GetCursorPos(&point) || !ScreenToClient(window, &point)) return lastPointer;
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

int CFrame::getKnobMode() const {
    return editor ? editor->getKnobMode() : kCircularMode;
}

bool CFrame::isTypeOf(std::string_view className) const {
    return className == "CFrame" || CViewContainer::isTypeOf(className);
}

CFrame* CFrame::getFrame() const {
    return const_cast<CFrame*>(this);
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
    // Drawing some part must not change whether the whole frame counts as dirty, since idle
    // invalidates everything on the strength of that flag.
    const bool wasDirty = isDirty();
    CViewContainer::drawRect(context, updateRect);
    setDirty(wasDirty);

    if (!modalView || !modalView->getViewSize().overlaps(updateRect)) return;
    const CDrawContext::SavedState saved(*context);
    // The modal view is drawn last, so it lies on top of the others, and is confined to its own
    // rectangle.
    context->narrowClipRect(updateRect.intersection(modalView->getViewSize()));
    modalView->drawRect(context, updateRect);
}

void CFrame::drawBackgroundRect(CDrawContext* context, const CRect& updateRect) {
    // Translucent views must not pile up on what they drew the last time.
    context->setFillColor(kBlackCColor);
    context->fillRect(updateRect);
    CViewContainer::drawBackgroundRect(context, updateRect);
}

void CFrame::invalidRect(const CRect& rect) {
    surface->invalidate(rect);
}

CMouseEventResult CFrame::onMouseDown(CPoint where, int buttons) {
    // A second button pressed during a drag is swallowed, so it cannot start another one.
    if (isDragging()) return kMouseEventHandled;
    followPointer(where, buttons);

    const bool followsModalPress = std::exchange(modalViewTookLastPress, false);
    if (modalView) {
        const CMouseEventResult result = modalView->onMouseDown(where, buttons);
        modalViewTookLastPress = wasHandled(result);
        // An unhandled press still stops here while a modal view is up. It goes on to the views
        // below only if the modal view closed itself without taking it.
        if (modalViewTookLastPress || modalView) return result;
    }

    // A double click on a menu's entry is no double click on what the menu was hiding.
    if (followsModalPress) buttons &= ~kDoubleClick;
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint where, int buttons) {
    followPointer(where, buttons);
    if (isDragging()) return CViewContainer::onMouseMoved(where, buttons);
    if (modalView) return modalView->onMouseMoved(where, buttons);
    // A view that did not take the press must not mistake this for a drag.
    return CViewContainer::onMouseMoved(where, buttons & ~kAnyButton);
}

CMouseEventResult CFrame::onMouseUp(CPoint where, int buttons) {
    const CMouseEventResult result = modalView && !isDragging()
                                         ? modalView->onMouseUp(where, buttons)
                                         : CViewContainer::onMouseUp(where, buttons);
    // This follows the release because followPointer leaves the hovered view alone during a drag;
    // now that the drag may be over, the view under the pointer can be found again.
    followPointer(where, buttons & ~kAnyButton);
    return result;
}

CMouseEventResult CFrame::onMouseExited(CPoint where, int buttons) {
    // The view being dragged keeps its hover state even when the pointer leaves the window.
    if (!isDragging()) setHoveredView(nullptr, where, buttons);
    return kMouseEventHandled;
}

void CFrame::endDrag() {
    // Feigns a release at the last known position, so the dragged view can finish as it would
    // after a real one.
    if (isDragging()) CViewContainer::onMouseUp(lastPointer, lastButtons);
}

void CFrame::followPointer(CPoint where, int buttons) {
    // The position and buttons are recorded even when hovering is suspended, because endDrag and
    // getCurrentMouseLocation use them.
    lastPointer = where;
    lastButtons = buttons & ~kDoubleClick;
    if (closed || isDragging() || modalView) return;
    CView* view = getSize().contains(where) ? getViewAt(where, true) : nullptr;
    setHoveredView(view, where, lastButtons & ~kAnyButton);
}

void CFrame::setHoveredView(CView* view, CPoint where, int buttons) {
    if (view == hoveredView) return;
    if (CView* previous = std::exchange(hoveredView, view)) {
        previous->onMouseExited(previous->frameToLocal(where), buttons);
    }
    // The member is read again, not `view`, because the exit handler may have led to forgetView or
    // to another hovered view.
    if (hoveredView) hoveredView->onMouseEntered(hoveredView->frameToLocal(where), buttons);
}

bool CFrame::onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) {
    return modalView ? modalView->onWheel(where, axis, distance, buttons)
                     : CViewContainer::onWheel(where, axis, distance, buttons);
}

int CFrame::onKeyDown(const VstKeyCode& key) {
    return focusView ? focusView->onKeyDown(key) : kKeyNotHandled;
}

int CFrame::onKeyUp(const VstKeyCode& key) {
    // The host has not seen the key go down, so it should not see it come up.
    if (modalView) return kKeyHandled;
    return focusView ? focusView->onKeyUp(key) : kKeyNotHandled;
}
