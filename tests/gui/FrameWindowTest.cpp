/*
 * Checks which window gets the mouse wheel, clicks and owner-draw messages when an editor sits
 * inside a host's window. The tests use real windows: a host, a holder inside it and the editor's
 * frame inside that, filled by a probe that records what arrives. Input is sent through the host,
 * and the test then looks at the probe and at the messages the host received. Counts of live
 * system objects, taken before any editor opens, show whether hooks and window classes are given
 * back.
 */
#include "gui/FrameWindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "core/WheelHook.h"
#include "protools/KeyMap.h"
#include "support/TestWindow.h"
#include "vstgui/CFrame.h"

namespace fenwix::test {
namespace {

// Claims each event as handled, so that what it has counted is exactly what the frame passed on to
// its views.
class InputProbe : public CView {
public:
    using CView::CView;

    bool onWheel(CPoint where, float distance, int buttons) override {
        distances.push_back(distance);
        lastPoint = where;
        lastButtons = buttons;
        return true;
    }

    CMouseEventResult onMouseDown(CPoint, int) override {
        ++presses;
        return kMouseEventHandled;
    }

    std::vector<float> distances;
    CPoint lastPoint;
    int lastButtons = 0;
    int presses = 0;
};

/// An editor's frame in a child window of the host's, as the adapter places it.
struct HostedFrame {
    static constexpr int kSide = 50;

    // With two frames open, the second registration of the class fails and changes nothing, as the
    // name is already taken; its window still uses the first one.
    HostedFrame(HWND host, POINT corner) {
        WNDCLASSEXA holderClass{};
        holderClass.cbSize = sizeof holderClass;
        holderClass.lpfnWndProc = DefWindowProcA;
        holderClass.lpszClassName = "Holder";
        RegisterClassExA(&holderClass);
        holder = CreateWindowExA(0, "Holder", "", WS_CHILD | WS_VISIBLE, corner.x, corner.y, kSide,
                                 kSide, host, nullptr, nullptr, nullptr);
        const CRect size(0, 0, kSide, kSide);
        frame = std::make_unique<CFrame>(size, holder, nullptr, frameWindowFactory());
        probe = frame->addView(std::make_unique<InputProbe>(size));
        // Lets the messages that came from creating the windows run out before the test sends its
        // own.
        win32::dispatchMessages();
    }

    ~HostedFrame() {
        // The frame goes first, because destroying the holder would take the frame's window along
        // with it. Unregistering fails while another holder is open, so the class goes with the
        // last one.
        frame.reset();
        DestroyWindow(holder);
        UnregisterClassA("Holder", nullptr);
    }

    HWND holder;
    std::unique_ptr<CFrame> frame;
    // Belongs to the frame, and is valid only as long as that is.
    InputProbe* probe;
};

class FrameWindow : public ::testing::Test {
protected:
    // The host already exists here and was counted in objectsBefore, since members are made before
    // this body runs. A test therefore sees only what its editors add.
    FrameWindow() {
        useWheelHook = true;
        SetFocus(host.handle());
    }

    // Both settings outlive a test, so they are put back for the next one.
    ~FrameWindow() override {
        useWheelHook = true;
        SetHostKeyMap(nullptr);
    }

    std::vector<LPARAM> hostReceived(UINT message) const {
        std::vector<LPARAM> parameters;
        for (const MSG& received : host.received()) {
            if (received.message == message) parameters.push_back(received.lParam);
        }
        return parameters;
    }

    int hooks() const { return win32::liveObjects().hooks - objectsBefore.hooks; }

    // Must stay ahead of objectsBefore, or the host's own objects would count as left over.
    TestWindow host{200, 100};
    const win32::LiveObjects objectsBefore = win32::liveObjects();
};

TEST_F(FrameWindow, WheelGoesInWholeNotchesToTheEditorUnderThePointer) {
    const HostedFrame first(host.handle(), {10, 20});
    const HostedFrame second(host.handle(), {100, 20});
    for (const int delta : {120, 60, -240}) host.wheel({15, 27}, delta);
    // A notch is 120, so 60 gives 0 whole notches and is not saved up: added to the -240 that
    // follows, it would have given -1 instead of -2.
    EXPECT_EQ(first.probe->distances, (std::vector<float>{1, 0, -2}));
    // The point arrives in the frame's coordinates: (15, 27) less the corner (10, 20).
    EXPECT_EQ(first.probe->lastPoint, CPoint(5, 7));

    const HeldKeys keys{VK_SHIFT, VK_CONTROL, VK_MENU};
    host.wheel({110, 30}, 120);
    EXPECT_EQ(second.probe->distances.size(), 1u);
    EXPECT_EQ(second.probe->lastButtons, kShift | kControl | kAlt);

    const std::size_t hostTurns = hostReceived(WM_MOUSEWHEEL).size();
    // Column 80 lies between the editors, which cover 10 to 59 and 100 to 149, so the host keeps
    // this turn.
    host.wheel({80, 30}, 120);
    EXPECT_EQ(hostReceived(WM_MOUSEWHEEL).size(), hostTurns + 1);
    EXPECT_EQ(first.probe->distances.size() + second.probe->distances.size(), 4u);
}

TEST_F(FrameWindow, WheelWorksOnAScreenLeftOfAndAboveTheFirst) {
    // Puts the pointer at negative screen coordinates, which come out wrong if they are read as
    // unsigned numbers.
    SetWindowPos(host.handle(), HWND_TOP, -900, -700, 0, 0, SWP_NOSIZE);
    const HostedFrame editor(host.handle(), {10, 20});
    host.wheel({15, 27}, 120);
    EXPECT_EQ(editor.probe->distances.size(), 1u);
    EXPECT_EQ(editor.probe->lastPoint, CPoint(5, 7));
}

TEST_F(FrameWindow, HookFollowsActivationUnlessTheHostForwardsTheWheelItself) {
    const HostedFrame editor(host.handle(), {});
    for (const bool mayHook : {true, false}) {
        useWheelHook = mayHook;
        // Deactivates first, so that the next call is a real activation and looks at the setting
        // again.
        SetActiveWindow(nullptr);
        EXPECT_EQ(hooks(), 0);
        SetActiveWindow(host.handle());
        EXPECT_EQ(hooks(), mayHook ? 1 : 0);
    }
}

TEST_F(FrameWindow, HookAndClassGoWithTheLastWindow) {
    auto first = std::make_unique<HostedFrame>(host.handle(), POINT{});
    auto second = std::make_unique<HostedFrame>(host.handle(), POINT{100, 0});
    first.reset();
    // The second editor must still get the wheel after the first has closed.
    host.wheel({110, 10}, 120);
    EXPECT_EQ(second->probe->distances.size(), 1u);

    // Switching the setting off while the hook is in place must not keep the last window from
    // removing it.
    useWheelHook = false;
    second.reset();
    EXPECT_EQ(win32::liveObjects(), objectsBefore);
}

TEST_F(FrameWindow, ClickWithTheHostsCommandAndControlKeysGoesToTheHost) {
    const HostedFrame editor(host.handle(), {10, 20});
    // One of the two keys is not enough, so the editor gets this click.
    SetHostKeyMap([](int key) { return key == kHostKeyCommand; });
    host.click({15, 27});
    EXPECT_EQ(editor.probe->presses, 1);
    EXPECT_TRUE(hostReceived(WM_LBUTTONDOWN).empty());

    SetHostKeyMap([](int key) { return key == kHostKeyCommand || key == kHostKeyControl; });
    host.doubleClick({15, 27}, MouseButton::Right);
    EXPECT_EQ(editor.probe->presses, 1);
    // The host gets the click in its own coordinates, (15, 27), and not the editor's (5, 7).
    EXPECT_EQ(hostReceived(WM_RBUTTONDOWN), std::vector{MAKELPARAM(15, 27)});
    EXPECT_EQ(hostReceived(WM_RBUTTONDBLCLK), std::vector{MAKELPARAM(15, 27)});
}

TEST_F(FrameWindow, OwnerDrawMessagesGoToTheHost) {
    const HostedFrame editor(host.handle(), {});
    for (const UINT message : {WM_DRAWITEM, WM_MEASUREITEM}) {
        // 42 is no real pointer, so the parameter has to be handed on unread.
        SendMessageA(editor.frame->getSystemWindow(), message, 0, 42);
        EXPECT_EQ(hostReceived(message), std::vector<LPARAM>{42});
    }
}

}  // namespace
}  // namespace fenwix::test
