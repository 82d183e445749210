/*
 * Registers a window class, creates a child window of it inside the host's parent and opens the
 * effect's editor there. getRect is to be called before open, because it stores the rectangle from
 * which open sizes the window. Once the editor is open, size events from its frame arrive through
 * frameEvent and resize first the child, then the host's view.
 */
#include "host/CTemplateCustomUI.h"

#include <utility>

#include "core/ParameterIds.h"
#include "editor/VGEditor.h"
#include "host/ControlValue.h"
#include "host/ITemplateProcess.h"
#include "vstgui/ToolkitInstance.h"

namespace fenwix {
namespace {

constexpr const char* kWindowClassName = "TemplateLocal";

/// All instances in the module share the window class, so the last one unregisters it.
int gWindowClassUsers = 0;

}  // namespace

CTemplateCustomUI::CTemplateCustomUI(ITemplateProcess* owner) : ITemplateCustomUI(owner) {
    if (owner) {
        moduleInstance = owner->GetModuleInstance();
        setToolkitInstance(moduleInstance);
        editor = owner->GetEditor();
        // Null when there is no editor or it is of another class; each use checks for that.
        layoutEditor = dynamic_cast<VGEditor*>(editor);
    }
    registerWindowClass();
}

CTemplateCustomUI::~CTemplateCustomUI() {
    // The child has to go first, since Windows does not unregister a class that still has a
    // window.
    close();
    if (--gWindowClassUsers == 0) UnregisterClassA(kWindowClassName, moduleInstance);
}

bool CTemplateCustomUI::registerWindowClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = moduleInstance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClassName;
    // An existing class counts as success: a second instance registers the same name while the
    // first still uses it.
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw GetLastError();
    }
    // Counts this object once, however often the method is called, and only after registration has
    // succeeded. A throw from the constructor skips the destructor, so the count must not have
    // risen by then.
    if (!std::exchange(usesWindowClass, true)) ++gWindowClassUsers;
    return true;
}

bool CTemplateCustomUI::open(HWND parent, int y) {
    close();
    if (!parent) return false;

    const Size expected = editorSize();
    child =
        CreateWindowExA(0, kWindowClassName, "TemplateCustomUI", WS_CHILD | WS_VISIBLE, 0, y,
                        expected.width, expected.height, parent, nullptr, moduleInstance, nullptr);
    if (!child) throw GetLastError();
    ShowWindow(child, SW_SHOWNORMAL);
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(child);

    const std::int16_t hostResources = owner ? owner->EnterPlugInResources() : 0;
    if (editor) editor->open(child);
    if (layoutEditor) layoutEditor->setFrameCallback(this);
    // Starting from the expected size makes followFrame act only on a difference. If 600 by 400
    // was expected and the frame opened at 600 by 450, both windows are resized; at 600 by 400
    // neither is.
    lastFrameSize = expected;
    followFrame();
    if (owner) owner->LeavePlugInResources(hostResources);
    return true;
}

bool CTemplateCustomUI::close() {
    if (!child) return false;
    // The editor closes while its parent window still exists.
    if (editor) editor->close();
    if (layoutEditor) layoutEditor->setFrameCallback(nullptr);
    // The member is already null when DestroyWindow runs, so a nested close returns at once.
    return DestroyWindow(std::exchange(child, nullptr));
}

void CTemplateCustomUI::idle() {
    if (editor) editor->idle();
}

void CTemplateCustomUI::draw(const HostRect& area) {
    ERect rect{area.top, area.left, area.bottom, area.right};
    if (editor) editor->draw(&rect);
}

void CTemplateCustomUI::getRect(HostRect* rect) {
    ERect* reported = nullptr;
    if (editor) editor->getRect(&reported);
    // Without an answer from the editor, the caller's rectangle and the stored one keep what they
    // held.
    if (!reported) return;
    editorRect = {reported->top, reported->left, reported->bottom, reported->right};
    *rect = editorRect;
}

void CTemplateCustomUI::setControlHighlight(int controlIndex, bool on, std::int16_t state) {
    if (layoutEditor)
        layoutEditor->setControlHighlight(parameterOfControl(controlIndex), on, state);
}

void CTemplateCustomUI::getTagAtPoint(int x, int y, int* controlIndex) {
    int tag = 0;
    if (layoutEditor) layoutEditor->getTagAtPoint(x, y, &tag);

    // The Bypass button's tag, 0, cannot be told from no answer.
    *controlIndex = tag != 0 && isParameter(tag) ? controlOfParameter(tag) : 0;
}

int CTemplateCustomUI::frameEvent(int event, int /*value*/) {
    if (event == kFrameEventSizeChanged) followFrame();
    return 0;
}

CTemplateCustomUI::Size CTemplateCustomUI::editorSize() const {
    return {editorRect.right - editorRect.left, editorRect.bottom - editorRect.top};
}

CTemplateCustomUI::Size CTemplateCustomUI::frameSize() const {
    const CFrame* frame = layoutEditor ? layoutEditor->getFrame() : nullptr;
    if (!frame) return {};
    return {frame->getViewSize().width(), frame->getViewSize().height()};
}

void CTemplateCustomUI::followFrame() {
    const Size size = frameSize();
    // The new size is recorded before either window is touched, so a repeated event, or one raised
    // by the resizing itself, finds no difference and ends here.
    if (std::exchange(lastFrameSize, size) == size) return;

    // The child window would otherwise cut off a frame that has grown.
    SetWindowPos(child, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (owner) owner->ResizeView();
}

std::unique_ptr<CTemplateCustomUI> newCustomUI(ITemplateProcess* owner) {
    return std::make_unique<CTemplateCustomUI>(owner);
}

}  // namespace fenwix
