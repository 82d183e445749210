#pragma once

#include <memory>
#include <vector>

#include "vstgui/CView.h"

/// A view that owns other views, which lie in its coordinates and are cut off at its edges. A later
/// child is drawn over an earlier one and is offered the mouse first. Like every view, the
/// container itself is told positions in its parent's coordinates. It learns its frame by being
/// attached.
class CViewContainer : public CView {
public:
    using ViewList = std::vector<std::unique_ptr<CView>>;

    explicit CViewContainer(const CRect& size, CBitmap* background = nullptr);
    CViewContainer(const CViewContainer&) = delete;
    ~CViewContainer() override;

    bool isTypeOf(std::string_view className) const override;

    /// Puts `view` on top, and attaches it if the container is part of a frame. A child may call
    /// this from its own `attached`. Answers the view, which stays the container's.
    template <typename View>
    View* addView(std::unique_ptr<View> view) {
        View* added = view.get();
        adopt(std::move(view));
        return added;
    }

    /// Hands a child back to the caller; null when `view` is no child.
    std::unique_ptr<CView> removeView(CView* view);
    void removeAll();

    /// From the bottom up.
    const ViewList& getViews() const { return children; }
    int getNbViews() const { return static_cast<int>(children.size()); }

    /// Null when there is no such child.
    CView* getView(int index) const;

    /// The topmost visible, mouse-enabled child at `where`, or null. With `deep`, the search goes
    /// on inside a child that is a container.
    virtual CView* getViewAt(CPoint where, bool deep = false);

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;

    /// Where a visible child does.
    bool hidesWhatLiesUnder(const CRect& rect) const override;

    /// Draws what lies under the children: by default the background, if there is one. The context
    /// and `updateRect` are in the container's own coordinates.
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& updateRect);

    /// A press or a wheel turn goes to getViewAt's answer and then, until one takes it, to the
    /// children under that. It does not pass through a container unless that is transparent.
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    bool onWheel(CPoint where, float distance, int buttons) override;
    bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) override;

    /// Both tell every descendant `parentSizeChanged`.
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void parentSizeChanged() override;

    bool attached(CViewContainer* parent) override;
    void removed() override;

protected:
    /// Calls `invalid` on every dirty descendant that can be seen or has just been hidden.
    void invalidateDirtyViews();

    /// The child that took the press of the drag under way, or null.
    CView* getMouseDownView() const { return mouseDownView; }

private:
    friend class CView;

    void adopt(std::unique_ptr<CView> view);
    void removeAttachedViews();
    void forgetAttachedView(CView* view);
    CPoint toOwn(CPoint where) const { return where - getViewSize().topLeft(); }
    std::vector<CView*> viewsToOffer(CPoint where);

    ViewList children;
    /// Every view whose parent this is, also those that other views own.
    std::vector<CView*> attachedViews;
    CView* mouseDownView = nullptr;
};
