#pragma once

#include <windows.h>
#include <memory>
#include <optional>
#include <vector>

#include "vstgui/CBaseObject.h"
#include "vstgui/CViewContainer.h"
#include "vstgui/FrameWindowFactory.h"
#include "vstgui/VSTGUIEditorInterface.h"

class FrameInput;
class FrameSurface;

/// The root of an editor's views, and their link to a window. UI thread.
///
/// It is reference counted so that it outlives the message it is handling: a click may open a file
/// dialog, and the host may close the editor while that is up.
class CFrame : public CViewContainer, public CBaseObject {
public:
    /// Only the width and height of `size` count. With a null `parentWindow` the frame has no
    /// window but works otherwise. `editor` may be null; it and `windows` must last until `close`.
    CFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor,
           FrameWindowFactory& windows);
    ~CFrame() override;

    /// Ends whatever the user is in the middle of, while every view is still alive: a drag gets its
    /// release, a menu or an entry field is left, and each open edit gets its endEdit. Then
    /// the window goes and the editor is forgotten. The destructor does this if nobody has.
    void close();

    /// Draws what is dirty and shows it.
    void idle();
    void doIdleStuff();

    /// Resizes the frame and its window.
    void setSize(int width, int height);
    const CRect& getSize() const { return getViewSize(); }

    /// Passed on to the editor. Edits of one tag may nest; an endEdit without a beginEdit is
    /// dropped.
    void beginEdit(int tag);
    void endEdit(int tag);

    /// The view that gets the keys. When it changes, the old one is told `looseFocus` and then the
    /// new one `takeFocus`; getFocusView answers the new one during both.
    CView* getFocusView() const { return focusView; }
    void setFocusView(CView* view);

    /// A view that floats above all others, in the frame's coordinates, and gets all mouse input:
    /// an open menu, an entry field or a splash screen. It stays its owner's, which is the focus
    /// view meanwhile. While there is one, the window has the keyboard.
    CView* getModalView() const { return modalView; }
    void setModalView(CView* view);

    /// Where the pointer is now, in the frame's coordinates, even if that is outside.
    CPoint getCurrentMouseLocation() const;

    /// Whether a view is following the pointer until the button goes up.
    bool isDragging() const { return getMouseDownView() != nullptr; }

    /// Gives the drag under way its release, where the pointer was last seen.
    void endDrag();

    /// Registers the window as a target of OLE drags, or revokes that.
    void setDropActive(bool active);

    int getKnobMode() const;

    /// Null when the frame has no window.
    HWND getSystemWindow() const { return window; }

    /// The toolkit's handling of painting, mouse buttons and moves, capture, focus and keys.
    /// Answers nothing for a message that should go on to DefWindowProcA.
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool isTypeOf(std::string_view className) const override;
    CFrame* getFrame() const override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void drawBackgroundRect(CDrawContext* context, const CRect& updateRect) override;
    void invalidRect(const CRect& rect) override;

    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseExited(CPoint where, int buttons) override;
    using CViewContainer::onWheel;
    bool onWheel(CPoint where, CMouseWheelAxis axis, float distance, int buttons) override;
    int onKeyDown(const VstKeyCode& key) override;
    int onKeyUp(const VstKeyCode& key) override;

private:
    friend class CView;

    bool initFrame(void* parentWindow);
    void forgetView(CView* view);
    void setHoveredView(CView* view, CPoint where, int buttons);
    void followPointer(CPoint where, int buttons);

    VSTGUIEditorInterface* editor;
    FrameWindowFactory& windows;
    HWND window = nullptr;
    std::unique_ptr<FrameSurface> surface;
    std::unique_ptr<FrameInput> input;

    CView* focusView = nullptr;
    CView* modalView = nullptr;
    CView* hoveredView = nullptr;
    std::vector<int> openEdits;
    CPoint lastPointer;
    int lastButtons = 0;
    bool modalViewTookLastPress = false;
    bool dropActive = false;
    bool closed = false;
};
