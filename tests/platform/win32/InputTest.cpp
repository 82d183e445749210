/*
 * Simulates mouse, keyboard and wheel input on test windows and checks which window gets which
 * message, with what parameters and in what order. TestWindow and the win32 functions produce the
 * input, and Probe children record what arrives. The Wheel fixture adds a WH_MOUSE hook that is
 * handed from one hosted frame to another as they are activated. Its hook and the turns it
 * collects are static, because a hook procedure receives no pointer to an object.
 */
#include <gmock/gmock.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "platform/win32/Probe.h"
#include "support/TestWindow.h"

namespace fenwix::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class Input : public testing::Test {
protected:
    // The children need their parent's handle, so top must be declared before them. The editor's
    // origin at (100, 20) differs from top's, which exposes coordinates that were not converted.
    TestWindow top{200, 100};
    Probe plain{top.handle(), {0, 0, 100, 100}};
    Probe editor{top.handle(), {100, 20, 200, 100}, 0, CS_DBLCLKS};
};

TEST_F(Input, PressesCarryTheirPlaceAndWhatIsHeld) {
    // Alt has no flag in a mouse message, so it must be missing from the masks below and show only
    // in GetKeyState, where a negative value means held.
    const HeldKeys held{VK_SHIFT, VK_MENU};
    top.click({103, 24}, MouseButton::Right);
    top.click({103, 24}, MouseButton::Forward);

    // The click at (103, 24) less the editor's origin of (100, 20).
    const LPARAM place = MAKELPARAM(3, 4);
    EXPECT_THAT(editor.take({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_XBUTTONDOWN}),
                ElementsAre(FieldsAre(_, WM_RBUTTONDOWN, MK_SHIFT | MK_RBUTTON, place),
                            FieldsAre(_, WM_RBUTTONUP, MK_SHIFT, place),
                            FieldsAre(_, WM_XBUTTONDOWN,
                                      MAKEWPARAM(MK_SHIFT | MK_XBUTTON2, XBUTTON2), place)));
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST_F(Input, OnlyAClassThatAsksGetsDoubleClicks) {
    top.doubleClick({50, 50});
    top.doubleClick({150, 50});
    EXPECT_THAT(plain.takeKinds({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONDOWN));
    EXPECT_THAT(editor.takeKinds({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK));
}

TEST_F(Input, CaptureFollowsADragOutsideAndDelaysTheLeave) {
    editor.onMessage = [&](UINT message) {
        // A request for WM_MOUSELEAVE is used up by one leave, so it is renewed at each move.
        TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, editor.handle(), 0};
        if (message == WM_MOUSEMOVE) TrackMouseEvent(&request);
        if (message == WM_LBUTTONDOWN) SetCapture(editor.handle());
        if (message == WM_LBUTTONUP) ReleaseCapture();
    };
    // Ends above the window, at (50, -30). Relative to the editor that is (-50, -50), which it can
    // receive only through its capture.
    top.drag({150, 50}, {50, -30}, MouseButton::Left, 2);
    top.moveTo({50, 50});
    EXPECT_THAT(
        editor.take({WM_LBUTTONUP, WM_CAPTURECHANGED, WM_MOUSELEAVE}),
        ElementsAre(FieldsAre(_, WM_LBUTTONUP, 0, MAKELPARAM(-50, -50)),
                    FieldsAre(_, WM_CAPTURECHANGED, _, _), FieldsAre(_, WM_MOUSELEAVE, _, _)));

    // Coming back renews the request, so leaving the window altogether is reported too.
    top.moveTo({150, 50});
    top.moveAway();
    EXPECT_THAT(editor.takeKinds({WM_MOUSELEAVE}), ElementsAre(WM_MOUSELEAVE));
}

TEST_F(Input, KeysGoToTheFocusUntilTheUserTurnsAway) {
    SetFocus(editor.handle());
    SetCapture(editor.handle());
    top.type("a\n");
    // The expected list holds no WM_CHAR for the euro sign.
    win32::typeCharacter(U'\u20AC');
    // Turning away takes the capture first and then the focus, so the "b" typed next reaches
    // nobody.
    win32::switchTo(nullptr);
    top.type("b");

    EXPECT_THAT(
        editor.take({WM_KEYDOWN, WM_CHAR, WM_CAPTURECHANGED, WM_KILLFOCUS}),
        ElementsAre(FieldsAre(_, WM_KEYDOWN, 'A', _), FieldsAre(_, WM_CHAR, 'a', _),
                    FieldsAre(_, WM_KEYDOWN, VK_RETURN, _), FieldsAre(_, WM_CHAR, '\r', _),
                    FieldsAre(_, WM_CAPTURECHANGED, _, _), FieldsAre(_, WM_KILLFOCUS, _, _)));
    top.click({50, 50});
    EXPECT_EQ(GetActiveWindow(), top.handle());
}

TEST_F(Input, CursorHidesByCountAndMovesOnRequest) {
    // The cursor shows while its count is at least zero. It goes to -1, -2 and back to -1, still
    // hidden, and only the last call brings it to 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    ShowCursor(FALSE);
    ShowCursor(TRUE);
    EXPECT_FALSE(win32::isCursorVisible());
    ShowCursor(TRUE);
    EXPECT_TRUE(win32::isCursorVisible());

    POINT point{7, 8};
    ClientToScreen(editor.handle(), &point);
    SetCursorPos(point.x, point.y);
    // The pointer moves at once, to (100 + 7, 20 + 8), while the message about it waits for the
    // pump.
    EXPECT_THAT(top.pointer(), FieldsAre(107, 28));
    top.pump();
    EXPECT_THAT(editor.take({WM_MOUSEMOVE}), ElementsAre(FieldsAre(_, _, 0, MAKELPARAM(7, 8))));
}

/// Two editors, each a grandchild of a host window, that share a hook as the plug-in's frames do.
class Wheel : public testing::Test {
protected:
    struct Hosted {
        Hosted() {
            frame.onMessage = [this](UINT message) {
                if (message != WM_ACTIVATE) return;
                UnhookWindowsHookEx(hook);
                // Probe notes a message before it calls onMessage, so the WM_ACTIVATE being
                // handled is the last one taken and back() has an element.
                if (frame.take({WM_ACTIVATE}).back().wParam == WA_INACTIVE) return;
                // The shared hook was removed above, so one at most is installed, whichever frame
                // becomes active.
                hook = SetWindowsHookExA(WH_MOUSE, takeWheel, nullptr, GetCurrentThreadId());
            };
        }

        static constexpr RECT kBounds{0, 0, 100, 100};

        // Each window is the parent of the next, so the order of these members also makes the
        // children go before their parents.
        TestWindow top{kBounds.right, kBounds.bottom};
        Probe holder{top.handle(), kBounds};
        Probe frame{holder.handle(), kBounds};
    };

    ~Wheel() override {
        // Static state outlives the test, and a hook or turns left behind would leak into the next
        // one.
        UnhookWindowsHookEx(hook);
        turns.clear();
    }

    static LRESULT CALLBACK takeWheel(int code, WPARAM message, LPARAM details) {
        if (message != WM_MOUSEWHEEL) return CallNextHookEx(hook, code, message, details);
        const auto& record = *reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(details);
        // Noting the window under the pointer tells the two frames apart, though both share this
        // procedure.
        turns.emplace_back(WindowFromPoint(record.pt), GET_WHEEL_DELTA_WPARAM(record.mouseData));
        // A result other than zero swallows the message, so the frame itself gets no
        // WM_MOUSEWHEEL.
        return -1;
    }

    static inline HHOOK hook;
    static inline std::vector<std::pair<HWND, int>> turns;
};

TEST_F(Wheel, HookOfAnEmbeddedWindowHasItBeforeAnyClickAndAcrossSwitches) {
    Hosted first;
    first.top.wheel({5, 5}, -240);
    std::optional<Hosted> second(std::in_place);
    first.top.wheel({5, 5}, 60);
    first.top.click({5, 5});
    second->top.wheel({5, 5}, 120);

    EXPECT_THAT(turns, ElementsAre(FieldsAre(first.frame.handle(), -240),
                                   FieldsAre(first.frame.handle(), 60),
                                   FieldsAre(second->frame.handle(), 120)));
    EXPECT_THAT(first.frame.take({WM_MOUSEWHEEL}), IsEmpty());

    second->top.click({5, 5});
    // Destroying the active host must leave the first one with a working hook, which the fourth
    // turn proves.
    second.reset();
    first.top.wheel({5, 5}, 120);
    EXPECT_EQ(turns.size(), 4u);
}

TEST_F(Wheel, WithoutAHookItGoesToTheFocusOrElseToThePointer) {
    TestWindow top(200, 100);
    Probe left(top.handle(), {0, 0, 100, 100});
    Probe right(top.handle(), {100, 0, 200, 100});
    POINT onScreen{5, 5};
    ClientToScreen(top.handle(), &onScreen);
    // Unlike those of other mouse messages, the coordinates of a wheel message are relative to the
    // screen.
    const auto oneNotch =
        ElementsAre(FieldsAre(_, _, MAKEWPARAM(0, -120), MAKELPARAM(onScreen.x, onScreen.y)));

    SetFocus(right.handle());
    // The pointer is over the left child, but the focus on the right one wins. Once there is no
    // focus, the pointer decides.
    top.wheel({5, 5}, -120);
    EXPECT_THAT(left.take({WM_MOUSEWHEEL}), IsEmpty());
    EXPECT_THAT(right.take({WM_MOUSEWHEEL}), oneNotch);

    win32::switchTo(nullptr);
    top.wheel({5, 5}, -120);
    EXPECT_THAT(left.take({WM_MOUSEWHEEL}), oneNotch);
}

TEST_F(Wheel, NewerHookPassesItOnEvenWhileRemovingItself) {
    Hosted hosted;
    // Comes before the hook is installed, because that hook removes itself at its first message
    // and a move would use it up.
    hosted.top.moveTo({5, 5});
    // Static, so that the lambda needs no capture and can convert to a plain function pointer.
    static HHOOK newer;
    const HOOKPROC passOnOnce = [](int code, WPARAM message, LPARAM details) {
        UnhookWindowsHookEx(newer);
        return CallNextHookEx(newer, code, message, details);
    };
    newer = SetWindowsHookExA(WH_MOUSE, passOnOnce, nullptr, GetCurrentThreadId());

    win32::turnWheel(120);
    hosted.top.pump();
    EXPECT_EQ(turns.size(), 1u);
    // Fails because the hook has already removed itself, which also proves that it ran.
    EXPECT_FALSE(UnhookWindowsHookEx(newer));
}

}  // namespace
}  // namespace fenwix::test
