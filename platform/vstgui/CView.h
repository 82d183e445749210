#pragma once

#include <memory>
#include <string_view>

#include "vstgui/CBaseObject.h"
#include "vstgui/CBitmap.h"
#include "vstgui/Geometry.h"
#include "vstgui/Mouse.h"

class CDrawContext;
class CFrame;
class CViewContainer;
struct VstKeyCode;

/// What the key handlers answer.
constexpr int kKeyHandled = 1;
constexpr int kKeyNotHandled = -1;

/// A rectangle of the window that draws itself and takes input. Its size, the mouse positions it is
/// told and the coordinates it draws in are all its parent's. UI thread.
///
/// A view is usually owned by a container. It may also be a member of another view, which then
/// calls `attached` on it: it can reach the frame, take the focus and open a menu or an entry
/// field, but is drawn and offered the mouse only by its owner. Either may be destroyed first.
class CView {
public:
    explicit CView(const CRect& size);

    /// The copy is not attached.
    CView(const CView& other);
    CView& operator=(const CView&) = delete;
    virtual ~CView();

    /// Whether the view is of the named class or derives from it. Only the classes that others
    /// build on or ask for answer to a name of their own.
    virtual bool isTypeOf(std::string_view className) const { return className == "CView"; }

    /// Null for a class that offers no copies.
    virtual std::unique_ptr<CView> newCopy() const { return nullptr; }

    /// Draws the background and clears the dirty state. The clip lies within the view.
    virtual void draw(CDrawContext* context);

    /// Draws at least `updateRect`; by default, everything.
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);

    /// Whether drawing the view paints every pixel of `rect`, in its parent's coordinates, whatever
    /// lies under it, so that what lies under it there need not be drawn first. By default, no.
    virtual bool hidesWhatLiesUnder(const CRect& /*rect*/) const { return false; }

    /// The frame's next idle calls `invalid` on a dirty view.
    virtual bool isDirty() const { return dirty; }
    virtual void setDirty(bool isDirty = true) { dirty = isDirty; }

    /// Clears the dirty state and has the whole view drawn again.
    virtual void invalid();

    /// Has `rect` drawn again at the next idle or paint message, whichever comes first.
    virtual void invalidRect(const CRect& rect);

    virtual CMouseEventResult onMouseDown(CPoint where, int buttons);
    virtual CMouseEventResult onMouseUp(CPoint where, int buttons);
    virtual CMouseEventResult onMouseMoved(CPoint where, int buttons);

    /// Sent to the deepest view under the pointer, but never in the middle of a drag.
    virtual CMouseEventResult onMouseEntered(CPoint where, int buttons);
    virtual CMouseEventResult onMouseExited(CPoint where, int buttons);

    /// `distance` counts notches away from the user. True when the view took the turn.
    virtual bool onWheel(CPoint where, float distance, int buttons);

    /// Passes the vertical axis on to the form above.
    virtual bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons);

    /// Whether `where` lies in the mouseable area, edges included.
    virtual bool hitTest(CPoint where, int buttons = 0);

    /// Sent to the frame's focus view.
    virtual int onKeyDown(const VstKeyCode& key);
    virtual int onKeyUp(const VstKeyCode& key);

    /// The frame calls these once its focus view has changed.
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    const CRect& getViewSize() const { return viewSize; }
    int getWidth() const { return viewSize.width(); }
    int getHeight() const { return viewSize.height(); }

    /// Leaves the mouseable area as it is. With `invalid`, the view becomes dirty and the place
    /// that it leaves is drawn again.
    virtual void setViewSize(const CRect& rect, bool invalid = true);

    /// An ancestor has been moved or resized.
    virtual void parentSizeChanged() {}

    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }

    bool getMouseEnabled() const { return mouseEnabled; }
    void setMouseEnabled(bool enabled) { mouseEnabled = enabled; }

    /// An invisible view is neither drawn nor offered the mouse.
    bool isVisible() const { return visible; }
    void setVisible(bool isVisible);

    /// A transparent view paints no back colour, and a transparent container lets the clicks that
    /// its children refuse through to what lies under it.
    bool getTransparency() const { return transparent; }
    void setTransparency(bool isTransparent) { transparent = isTransparent; }

    /// The view holds a reference to its background, which may be null, until ~CView. A bitmap of
    /// a subclass's own must therefore be held in a Ref, not by value.
    CBitmap* getBackground() const { return background.get(); }
    virtual void setBackground(CBitmap* bitmap);

    /// The view joins the frame's tree under `parent`. False when it is attached already.
    virtual bool attached(CViewContainer* parent);

    /// The view leaves the tree; the frame forgets it as its focus, modal and hovered view. An
    /// override must call this.
    virtual void removed();

    bool isAttached() const { return parentView != nullptr; }

    /// Null while the view is not attached.
    CViewContainer* getParentView() const { return parentView; }
    virtual CFrame* getFrame() const;

    /// The view's rectangle in the frame's coordinates.
    CRect getFrameRect() const;

    /// A point of the frame in the coordinates that this view is told.
    CPoint frameToLocal(CPoint point) const;

protected:
    /// For a view that opens something in `takeFocus` and may be called there directly. True when
    /// it is the focus view already; otherwise the frame makes it so and calls `takeFocus` again.
    bool claimFocus();

private:
    void detach();

    CRect viewSize;
    CRect mouseableArea;
    Ref<CBitmap> background;
    CViewContainer* parentView = nullptr;
    bool dirty = false;
    bool visible = true;
    bool mouseEnabled = true;
    bool transparent = false;
};
