#include "vstgui/CView.h"

#include "vstgui/CFrame.h"
#include "vstgui/CViewContainer.h"

CView::CView(const CRect& size) : viewSize(size), mouseableArea(size) {}

CView::CView(const CView& other)
    : viewSize(other.viewSize),
      mouseableArea(other.mouseableArea),
      background(other.background),
      visible(other.visible),
      mouseEnabled(other.mouseEnabled),
      transparent(other.transparent) {}

CView::~CView() {
    detach();
}

void CView::draw(CDrawContext* context) {
    if (background) background->draw(context, viewSize);
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect& /*updateRect*/) {
    draw(context);
}

void CView::invalid() {
    setDirty(false);
    invalidRect(viewSize);
}

void CView::invalidRect(const CRect& rect) {
    if (!parentView || !parentView->isVisible()) return;
    const CRect& parentRect = parentView->getViewSize();
    parentView->invalidRect(rect.movedBy(parentRect.topLeft()).intersection(parentRect));
}

CMouseEventResult CView::onMouseDown(CPoint /*where*/, int /*buttons*/) {
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint /*where*/, int /*buttons*/) {
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint /*where*/, int /*buttons*/) {
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint /*where*/, int /*buttons*/) {
    return kMouseEventNotImplemented;
}

bool CView::onWheel(CPoint /*where*/, float /*distance*/, int /*buttons*/) {
    return false;
}

bool CView::onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) {
    return axis == kMouseWheelAxisY && onWheel(where, distance, buttons);
}

bool CView::hitTest(CPoint where, int /*buttons*/) {
    return mouseableArea.containsInclusive(where);
}

int CView::onKeyDown(const VstKeyCode& /*key*/) {
    return kKeyNotHandled;
}

int CView::onKeyUp(const VstKeyCode& /*key*/) {
    return kKeyNotHandled;
}

bool CView::claimFocus() {
    CFrame* frame = getFrame();
    if (!frame) return false;
    if (frame->getFocusView() == this) return true;
    frame->setFocusView(this);
    return false;
}

void CView::setViewSize(const CRect& rect, bool invalid) {
    if (invalid && rect != viewSize) invalidRect(viewSize);
    viewSize = rect;
    if (invalid) setDirty();
}

void CView::setVisible(bool isVisible) {
    if (std::exchange(visible, isVisible) != isVisible) setDirty();
}

void CView::setBackground(CBitmap* bitmap) {
    background = Ref(bitmap);
    setDirty();
}

bool CView::attached(CViewContainer* parent) {
    if (parentView || !parent) return false;
    parentView = parent;
    parent->attachedViews.push_back(this);
    return true;
}

void CView::removed() {
    detach();
}

void CView::detach() {
    if (!parentView) return;
    if (CFrame* frame = parentView->getFrame()) frame->forgetView(this);
    std::exchange(parentView, nullptr)->forgetAttachedView(this);
}

CFrame* CView::getFrame() const {
    return parentView ? parentView->getFrame() : nullptr;
}

CRect CView::getFrameRect() const {
    return viewSize.movedBy(-frameToLocal({}));
}

CPoint CView::frameToLocal(CPoint point) const {
    for (const CView* ancestor = parentView; ancestor; ancestor = ancestor->parentView) {
        point = point - ancestor->viewSize.topLeft();
    }
    return point;
}
