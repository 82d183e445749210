/*
 * Checks window classes, the window tree, painting, destruction and drop targets through the Win32
 * calls themselves. Most tests build a top window with coloured probes inside it, act on them, and
 * then compare pixels, handles or recorded messages. Coordinates are relative to the parent's
 * client area, and right and bottom edges lie outside a rectangle. Where a test is about
 * lifetimes, it compares counts from before and after.
 */
#include <gmock/gmock.h>
#include <ole2.h>
#include <windows.h>

#include <optional>

#include "platform/win32/Probe.h"
#include "support/TestWindow.h"

namespace fenwix::test {
namespace {

// A COLORREF keeps red in its lowest byte, while the pixels read back have it in the highest: kRed
// is 0x0000FF here and 0xFF0000 in the tables below.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(Windows, ClassIsRegisteredOnceAndOutlivesItsWindows) {
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "Plain";
    const auto create = [] {
        // The class was registered as "Plain"; class names are compared without regard to case.
        return CreateWindowExA(0, "plain", "", 0, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    };

    EXPECT_NE(RegisterClassExA(&description), 0);
    EXPECT_EQ(RegisterClassExA(&description), 0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_CLASS_ALREADY_EXISTS});

    const HWND window = create();
    // A class can't be unregistered while a window of it exists.
    EXPECT_FALSE(UnregisterClassA("Plain", nullptr));
    // DefWindowProcA answers WM_CLOSE by destroying the window, which frees the class for the next
    // call.
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(UnregisterClassA("Plain", nullptr));
    EXPECT_EQ(create(), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_CANNOT_FIND_WND_CLASS});
}

TEST(Windows, ChildrenAreShownAndHitWithinTheirParents) {
    TestWindow top(100, 80);
    const Probe child(top.handle(), {10, 20, 60, 70}, kRed);
    // In the top window this is (5, 60) to (30, 110), of which the child's edges leave (10, 60) to
    // (30, 70). The points below sit on both sides of those borders.
    const Probe grandchild(child.handle(), {-5, 40, 20, 90}, kBlue);

    const struct {
        POINT point;
        std::uint32_t colour;
        HWND window;
    } cases[] = {
        {{10, 20}, 0xFF0000, child.handle()},      {{9, 65}, 0, top.handle()},
        {{10, 60}, 0x0000FF, grandchild.handle()}, {{29, 69}, 0x0000FF, grandchild.handle()},
        {{30, 69}, 0xFF0000, child.handle()},      {{20, 70}, 0, top.handle()}};
    // The entries are taken by value because ClientToScreen overwrites the point.
    for (auto [point, colour, window] : cases) {
        EXPECT_EQ(top.pixel(point), colour) << point.x << ", " << point.y;
        ClientToScreen(top.handle(), &point);
        EXPECT_EQ(WindowFromPoint(point), window);
    }
    EXPECT_EQ(GetAncestor(grandchild.handle(), GA_ROOT), top.handle());

    // The child now covers (0, 0) to (90, 30). The grandchild starts at 40 within it and so is cut
    // off entirely.
    SetWindowPos(child.handle(), HWND_TOP, 0, 0, 90, 30, SWP_NOZORDER);
    EXPECT_EQ(top.pixel({89, 0}), 0xFF0000u);
    EXPECT_EQ(top.pixel({20, 65}), 0u);
    ShowWindow(child.handle(), SW_HIDE);
    EXPECT_EQ(top.pixel({89, 0}), 0u);
}

TEST(Windows, PaintingIsConfinedToWhatWasInvalidated) {
    TestWindow top(100, 80);
    Probe child(top.handle(), {0, 0, 100, 80}, kRed);
    // The first painting must be over before the test, so that the red is there and only the black
    // comes from the code below.
    top.pump();
    child.take({});

    // The first two overlap and the third runs past the bottom edge, so the box around them ends
    // at 80, not at 500.
    for (const RECT& rect : {RECT{10, 10, 20, 20}, RECT{15, 15, 25, 25}, RECT{30, 70, 40, 500}}) {
        InvalidateRect(child.handle(), &rect, FALSE);
    }
    PAINTSTRUCT paint{};
    const HDC context = BeginPaint(child.handle(), &paint);
    const RECT everything{-1000, -1000, 1000, 1000};
    // Dropping the clip region must not lift the limit that BeginPaint set, even for a fill far
    // larger than the window.
    SelectClipRgn(context, nullptr);
    FillRect(context, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(child.handle(), &paint);

    // The box holds the rectangles, but only they are painted, as the update region is.
    EXPECT_THAT(paint.rcPaint, testing::FieldsAre(10, 10, 40, 80));
    // The point (12, 22) is in the box of the first two rectangles but in neither of them, and
    // (25, 24) is just past the second one's right edge.
    const struct {
        POINT point;
        std::uint32_t colour;
    } cases[] = {{{10, 10}, 0},        {{19, 19}, 0},        {{24, 24}, 0},
                 {{25, 24}, 0xFF0000}, {{12, 22}, 0xFF0000}, {{39, 79}, 0},
                 {{30, 70}, 0},        {{29, 70}, 0xFF0000}, {{39, 10}, 0xFF0000},
                 {{15, 69}, 0xFF0000}, {{40, 75}, 0xFF0000}};
    for (const auto [point, colour] : cases) {
        EXPECT_EQ(top.pixel(point), colour) << point.x << ", " << point.y;
    }
    // BeginPaint has validated the region, so no further WM_PAINT is due.
    EXPECT_THAT(child.take({WM_PAINT}), testing::IsEmpty());
}

TEST(Windows, DestroyingOneInMidMessageLeavesNothingBehind) {
    // Taken before any window exists, and compared after the loop has destroyed its own, so
    // whatever a round leaves behind shows up.
    const win32::LiveObjects before = win32::liveObjects();
    for (const UINT fatal :
         {WM_LBUTTONDOWN, WM_ERASEBKGND, WM_KILLFOCUS, WM_ACTIVATE, WM_DESTROY}) {
        TestWindow top(50, 50);
        const Probe child(top.handle(), {0, 0, 50, 50});
        Probe grandchild(child.handle(), {0, 0, 50, 50});
        // Focus, capture and a timer all refer to the grandchild, so its destruction has to let go
        // of each.
        SetFocus(grandchild.handle());
        SetCapture(grandchild.handle());
        SetTimer(grandchild.handle(), 1, 10, nullptr);
        grandchild.onMessage = [&](UINT message) {
            // This destroys the whole tree from inside a handler of its innermost window, so the
            // code that sent the message goes on with windows that are gone.
            if (message == fatal) DestroyWindow(top.handle());
        };

        top.click({5, 5});
        // This sets off the messages that the click doesn't, such as WM_DESTROY. In the other
        // rounds the handle is already dead and the call has nothing to destroy.
        DestroyWindow(grandchild.handle());
        EXPECT_FALSE(IsWindow(child.handle())) << fatal;
        EXPECT_EQ(GetFocus(), nullptr) << fatal;
        EXPECT_EQ(GetCapture(), nullptr) << fatal;
        EXPECT_EQ(GetActiveWindow(), nullptr) << fatal;
    }
    EXPECT_EQ(win32::liveObjects(), before);
}

// Only counts its references and never deletes itself, so it can live on the stack and be read
// after the last release.
struct CountedTarget final : IDropTarget {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
    HRESULT DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }

    ULONG references = 0;
};

TEST(Windows, DropTargetIsHeldUntilRevokedOrItsWindowGoes) {
    CountedTarget target;
    // The optional lets the test destroy the window while the target is still in scope.
    std::optional<TestWindow> top(std::in_place, 10, 10);
    // Registration needs OLE to be initialised on the thread and reports its absence with this
    // code.
    EXPECT_EQ(RegisterDragDrop(top->handle(), &target), E_OUTOFMEMORY);

    OleInitialize(nullptr);
    EXPECT_EQ(RegisterDragDrop(top->handle(), &target), S_OK);
    EXPECT_EQ(RegisterDragDrop(top->handle(), &target), DRAGDROP_E_ALREADYREGISTERED);
    // The refused second registration must not have taken a reference.
    EXPECT_EQ(target.references, 1u);
    EXPECT_EQ(RevokeDragDrop(top->handle()), S_OK);
    EXPECT_EQ(RegisterDragDrop(top->handle(), &target), S_OK);
    // The window goes without a RevokeDragDrop, so its destruction has to release the target.
    top.reset();
    EXPECT_EQ(target.references, 0u);
    OleUninitialize();
}

}  // namespace
}  // namespace fenwix::test
