/*
 * Keeps a list of owned child views and carries drawing, mouse input and size changes down to
 * them. Positions arrive in the parent's coordinates and are shifted by the container's top left
 * corner before a child sees them. The list runs from the bottom up, so drawing walks it forwards
 * and the search for a view under the mouse walks it backwards. A press that starts a drag fixes
 * the child that gets the moves and the release after it. Owned views and attached views are
 * tracked separately, and teardown empties the attached list first.
 */
#include "vstgui/CViewContainer.h"

#include <algorithm>

#include "vstgui/CControl.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"

namespace {

CViewContainer* asContainer(CView* view) {
    return dynamic_cast<CViewContainer*>(view);
}

bool takesMouseAt(CView& view, CPoint where) {
    return view.isVisible() && view.getMouseEnabled() && view.hitTest(where);
}

// Without a modifier key the listener is not asked at all, so a plain click goes straight to the
// view.
bool listenerTakesClick(CView* view, int buttons) {
    if (!(buttons & (kShift | kControl | kAlt | kApple))) return false;
    auto* control = dynamic_cast<CControl*>(view);
    return control && control->getListener() &&
           control->getListener()->controlModifierClicked(control, buttons) != 0;
}

void drawChild(CDrawContext* context, CView& child) {
    const CDrawContext::SavedState saved(*context);
    context->narrowClipRect(child.getViewSize());
    const CRect part = context->getClipRect();
    if (part.isEmpty()) return;

    // This may be only a part of the child, so a change that idle has yet to see must stay marked.
    const bool wasDirty = child.isDirty();
    child.drawRect(context, part);
    if (wasDirty) child.setDirty();
}

}  // namespace

CViewContainer::CViewContainer(const CRect& size, CBitmap* background) : CView(size) {
    CView::setBackground(background);
    CView::setDirty(false);
}

CViewContainer::~CViewContainer() {
    removeAll();
}

bool CViewContainer::isTypeOf(std::string_view className) const {
    return className == "CViewContainer" || CView::isTypeOf(className);
}

// The view is stored before it is attached, so a child that adds a sibling from its own `attached`
// finds itself in the list already. `added` stays valid if that makes the vector grow, since only
// the owning pointers move. Without a frame, attaching is left to `attached`.
void CViewContainer::adopt(std::unique_ptr<CView> view) {
    if (!view) return;
    CView* added = children.emplace_back(std::move(view)).get();
    if (!getFrame()) return;
    added->attached(this);
    added->invalidRect(added->getViewSize());
}

std::unique_ptr<CView> CViewContainer::removeView(CView* view) {
    // The drag ends while the child is still in the list. The search comes afterwards, so its
    // iterator cannot be upset by what the end of the drag sets off.
    if (CFrame* frame = getFrame(); frame && view && view == mouseDownView) frame->endDrag();

    const auto place = std::ranges::find(children, view, &std::unique_ptr<CView>::get);
    if (place == children.end()) return nullptr;
    std::unique_ptr<CView> child = std::move(*place);
    children.erase(place);
    // The area is invalidated while the child is still attached, before `removed` cuts it off.
    child->invalidRect(child->getViewSize());
    if (child->isAttached()) child->removed();
    return child;
}

void CViewContainer::removeAll() {
    // Views point at their siblings, so all of them leave the tree before any is destroyed.
    removeAttachedViews();
    // Covers a pressed child that was not in the attached list and so was not cleared by
    // forgetAttachedView.
    mouseDownView = nullptr;
    while (!children.empty()) children.pop_back();
    CView::setDirty();
}

// Each `removed` has to take its view out of attachedViews, or this loop would not end. Reading
// the last entry afresh each time allows for a call that takes out several.
void CViewContainer::removeAttachedViews() {
    while (!attachedViews.empty()) attachedViews.back()->removed();
}

void CViewContainer::forgetAttachedView(CView* view) {
    std::erase(attachedViews, view);
    if (view == mouseDownView) mouseDownView = nullptr;
}

bool CViewContainer::attached(CViewContainer* parent) {
    if (!CView::attached(parent)) return false;
    // By index, because a child may add a sibling as it is attached.
    for (int i = 0; i < getNbViews(); ++i) {
        // A sibling added meanwhile has usually been attached by `adopt`; the test keeps it from
        // being attached twice when the loop gets to it.
        if (CView* child = getView(i); !child->isAttached()) child->attached(this);
    }
    return true;
}

void CViewContainer::removed() {
    // The children go first, while this container is still attached itself: the reverse of
    // `attached`.
    removeAttachedViews();
    CView::removed();
}

CView* CViewContainer::getView(int index) const {
    if (index < 0 || index >= getNbViews()) return nullptr;
    return children[static_cast<std::size_t>(index)].get();
}

// For a container at (100, 50), a `where` of (130, 70) is tested against the children as (30, 20).
// In a deep search, a container with no hit inside answers for itself if it is opaque; a
// transparent one lets the search go on to the siblings beneath it.
CView* CViewContainer::getViewAt(CPoint where, bool deep) {
    const CPoint point = toOwn(where);
    for (int i = getNbViews() - 1; i >= 0; --i) {
        CView* child = getView(i);
        if (!takesMouseAt(*child, point)) continue;
        CViewContainer* container = deep ? asContainer(child) : nullptr;
        if (!container) return child;
        if (CView* inner = container->getViewAt(point, true)) return inner;
        if (!container->getTransparency()) return container;
    }
    return nullptr;
}

void CViewContainer::draw(CDrawContext* context) {
    drawRect(context, getViewSize());
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    const CDrawContext::SavedState saved(*context);
    // The clip is narrowed in the parent's coordinates, and only then does the offset move, so
    // that `part` comes out in the container's own. At {100, 50, 300, 150}, an update of {120, 60,
    // 140, 80} gives a part of {20, 10, 40, 30}.
    context->narrowClipRect(updateRect.intersection(getViewSize()));
    context->setOffset(context->getOffset() + getViewSize().topLeft());
    const CRect part = context->getClipRect();

    // Where a child hides the whole part, neither the background nor the children under it are
    // drawn: a large view that redraws a little of itself at every frame would otherwise have them
    // drawn there first, only to paint over them.
    const auto hider = std::find_if(children.rbegin(), children.rend(), [&part](const auto& child) {
        return child->isVisible() && child->hidesWhatLiesUnder(part);
    });
    if (hider == children.rend()) drawBackgroundRect(context, part);
    // The base of a reverse iterator lies one past its element, hence the step back. With A, B, C,
    // D from the bottom up and C hiding the part, `hider.base()` is at D and drawing starts with
    // C.
    const auto first = hider == children.rend() ? children.begin() : std::prev(hider.base());
    for (auto child = first; child != children.end(); ++child) {
        if ((*child)->isVisible()) drawChild(context, **child);
    }
    // The mark goes even if only a part was drawn; drawChild in the parent sets it again if it was
    // set before.
    setDirty(false);
}

// One child has to cover the whole of `rect`: two that cover half each do not count, and neither
// does the background. A rect that sticks out of the container is refused at once.
bool CViewContainer::hidesWhatLiesUnder(const CRect& rect) const {
    if (rect.intersection(getViewSize()) != rect) return false;
    const CRect own = rect.movedBy({-getViewSize().left, -getViewSize().top});
    return std::ranges::any_of(children, [&own](const auto& child) {
        return child->isVisible() && child->hidesWhatLiesUnder(own);
    });
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& updateRect) {
    // Own coordinates start at the container's corner, so the top left of the part is also the
    // place in the bitmap to draw from.
    if (getBackground()) getBackground()->draw(context, updateRect, updateRect.topLeft());
}

void CViewContainer::invalidateDirtyViews() {
    for (const auto& child : children) {
        // Tested before visibility, so that a child that has just been hidden still gets its old
        // place redrawn. Only visible containers are searched further.
        if (child->isDirty()) child->invalid();
        CViewContainer* container = child->isVisible() ? asContainer(child.get()) : nullptr;
        if (container) container->invalidateDirtyViews();
    }
}

// Runs from the top down, starting at the answer of getViewAt, which a derived class may override;
// if that is null or no direct child, the list is empty. With a knob over an opaque container over
// a second knob, all under the mouse, the first knob and the container are listed, and the second
// knob is not.
std::vector<CView*> CViewContainer::viewsToOffer(CPoint where) {
    std::vector<CView*> views;
    CView* const first = getViewAt(where);
    for (int i = getNbViews() - 1; i >= 0; --i) {
        CView* child = getView(i);
        if (views.empty() ? child != first : !takesMouseAt(*child, toOwn(where))) continue;
        views.push_back(child);
        if (asContainer(child) && !child->getTransparency()) break;
    }
    return views;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint where, int buttons) {
    for (CView* child : viewsToOffer(where)) {
        if (listenerTakesClick(child, buttons)) {
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        }
        const CMouseEventResult result = child->onMouseDown(toOwn(where), buttons);
        // Only this result starts a drag. Another that counts as handled ends the offering but
        // leaves later moves to whatever lies under the mouse.
        if (result == kMouseEventHandled) mouseDownView = child;
        if (wasHandled(result)) return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint where, int buttons) {
    CView* child = mouseDownView ? mouseDownView : getViewAt(where);
    return child ? child->onMouseMoved(toOwn(where), buttons) : kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint where, int buttons) {
    // Cleared before the child is called, so that anything its handler sets off finds the drag
    // already over.
    CView* child = std::exchange(mouseDownView, nullptr);
    if (!child) return kMouseEventNotHandled;

    // A container that has been hidden since the press refuses the mouse, but the drag inside it
    // still has to end.
    CViewContainer* container = asContainer(child);
    if (container && !container->isVisible()) {
        // The qualified call bypasses any override and passes the release on to the pressed child
        // inside, clearing that container's own press as well.
        return container->CViewContainer::onMouseUp(toOwn(where), buttons);
    }
    return child->onMouseUp(toOwn(where), buttons);
}

bool CViewContainer::onWheel(CPoint where, float distance, int buttons) {
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CViewContainer::onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) {
    return std::ranges::any_of(viewsToOffer(where), [&](CView* child) {
        return child->onWheel(toOwn(where), axis, distance, buttons);
    });
}

void CViewContainer::setViewSize(const CRect& rect, bool invalid) {
    CView::setViewSize(rect, invalid);
    // Qualified, so that an override of parentSizeChanged is not run when the view's own size
    // changes. The children keep their positions, which are relative to this container.
    CViewContainer::parentSizeChanged();
}

void CViewContainer::parentSizeChanged() {
    for (const auto& child : children) child->parentSizeChanged();
}
