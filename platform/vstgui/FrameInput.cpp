/*
 * Translates Windows mouse, key and focus messages into calls of the frame. Several buttons held
 * together count as one drag, which lasts until the last is released. The mouse is captured for a
 * drag or a modal view, so that events outside the window still arrive. The keyboard is taken from
 * another window on request, and that window is remembered so that the focus can go back to it.
 */
#include "vstgui/FrameInput.h"

#include <algorithm>
#include <array>

#include "vst/VstKeyCode.h"
#include "vstgui/CFrame.h"

namespace {

struct ButtonMessages {
    int button;
    /// The bit of wParam that says that it is held.
    WPARAM heldFlag;
    UINT press;
    UINT doubleClick;
    UINT release;
    /// The two extra buttons share their messages and differ in the high word of wParam.
    WORD extraButton;
};

constexpr std::array<ButtonMessages, 5> kButtons{{
    {kLButton, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, 0},
    {kRButton, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP, 0},
    {kMButton, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP, 0},
    {kButton4, MK_XBUTTON1, WM_XBUTTONDOWN, WM_XBUTTONDBLCLK, WM_XBUTTONUP, XBUTTON1},
    {kButton5, MK_XBUTTON2, WM_XBUTTONDOWN, WM_XBUTTONDBLCLK, WM_XBUTTONUP, XBUTTON2},
}};

struct KeyName {
    WPARAM code;
    VstVirtualKey key;
};

constexpr std::array<KeyName, 11> kKeys{{
    {VK_BACK, kKeyBackspace},
    {VK_TAB, kKeyTab},
    {VK_RETURN, kKeyReturn},
    {VK_ESCAPE, kKeyEscape},
    {VK_HOME, kKeyHome},
    {VK_END, kKeyEnd},
    {VK_LEFT, kKeyLeft},
    {VK_UP, kKeyUp},
    {VK_RIGHT, kKeyRight},
    {VK_DOWN, kKeyDown},
    {VK_DELETE, kKeyDelete},
}};

/// The button whose message of the given kind this is, or 0.
int buttonOf(UINT ButtonMessages::*kind, UINT message, WPARAM wParam) {
    for (const ButtonMessages& entry : kButtons) {
        // For the three ordinary buttons the high word is 0, which matches their `extraButton`.
        if (entry.*kind == message && entry.extraButton == HIWORD(wParam)) return entry.button;
    }
    return 0;
}

int buttonsOf(WPARAM wParam) {
    // Mouse messages carry flags for Shift and Control but none for Alt, so that one is read from
    // the keyboard state.
    int buttons = heldModifiers() & kAlt;
    if (wParam & MK_SHIFT) buttons |= kShift;
    if (wParam & MK_CONTROL) buttons |= kControl;
    for (const ButtonMessages& entry : kButtons) {
        if (wParam & entry.heldFlag) buttons |= entry.button;
    }
    return buttons;
}

std::optional<VstKeyCode> keyOf(UINT message, WPARAM wParam) {
    // Control characters come as key messages too, and the modifiers have done their work.
    if (message == WM_CHAR) {
        if (wParam < ' ') return std::nullopt;
        return VstKeyCode{static_cast<int>(wParam), kKeyNone, 0};
    }

    const int held = heldModifiers();
    const int modifier = (held & kShift ? kModifierShift : 0) | (held & kAlt ? kModifierAlt : 0) |
                         (held & kControl ? kModifierControl : 0);
    if (const auto name = std::ranges::find(kKeys, wParam, &KeyName::code); name != kKeys.end()) {
        return VstKeyCode{0, name->key, modifier};
    }
    // Must be Control alone: AltGr shows up as Control with Alt and is left to WM_CHAR. Control+A
    // arrives as 'A' and is passed on as 'a'.
    if (modifier == kModifierControl && wParam >= 'A' && wParam <= 'Z') {
        return VstKeyCode{static_cast<int>(wParam - 'A' + 'a'), kKeyNone, modifier};
    }
    return std::nullopt;
}

}  // namespace

int heldModifiers() {
    // GetKeyState sets the high bit for a held key, which makes its SHORT negative.
    return (GetKeyState(VK_SHIFT) < 0 ? kShift : 0) | (GetKeyState(VK_CONTROL) < 0 ? kControl : 0) |
           (GetKeyState(VK_MENU) < 0 ? kAlt : 0);
}

CPoint pointOfMessage(LPARAM lParam) {
    // Without the casts, a coordinate of -5 would come out as 65531.
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

int pressedButton(UINT message, WPARAM wParam) {
    // A message matches at most one of the two kinds, so one side is 0.
    return buttonOf(&ButtonMessages::press, message, wParam) |
           buttonOf(&ButtonMessages::doubleClick, message, wParam);
}

std::optional<LRESULT> FrameInput::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const int button = pressedButton(message, wParam)) {
        // Windows sends the double-click message in place of the second press, so it has to count
        // as a press too.
        const bool isDouble = buttonOf(&ButtonMessages::doubleClick, message, wParam) != 0;
        press(pointOfMessage(lParam), button, buttonsOf(wParam) | (isDouble ? kDoubleClick : 0));
        return 0;
    }
    if (const int button = buttonOf(&ButtonMessages::release, message, wParam)) {
        release(pointOfMessage(lParam), button, buttonsOf(wParam));
        return 0;
    }

    switch (message) {
        case WM_MOUSEMOVE: move(pointOfMessage(lParam), buttonsOf(wParam)); return 0;
        case WM_MOUSELEAVE: leave(); return 0;
        case WM_CAPTURECHANGED: frame.endDrag(); return 0;
        case WM_KILLFOCUS: loseKeyboard(); return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            if (sendKey(message, wParam)) return 0;
            return std::nullopt;
        default: return std::nullopt;
    }
}

void FrameInput::press(CPoint where, int button, int buttons) {
    // The flags include the button just pressed, so it is masked out. A right press during a left
    // drag leaves the left bit and is passed on as a mere move.
    const bool othersHeld = (buttons & kAnyButton & ~button) != 0;
    if (frame.isDragging() && othersHeld) {
        frame.onMouseMoved(where, buttons & ~kDoubleClick);
        return;
    }

    // A drag that is still on has missed its release.
    frame.endDrag();
    frame.onMouseDown(where, buttons | button);

    // Asked for after the press, whose handler may have changed the window, the drag or the modal
    // view.
    const HWND window = frame.getSystemWindow();
    if (window && (frame.isDragging() || frame.getModalView()) && GetCapture() != window) {
        SetCapture(window);
    }
}

void FrameInput::release(CPoint where, int button, int buttons) {
    if (buttons & kAnyButton & ~button) return;
    // The frame hears of the release before the capture goes, because ReleaseCapture sends
    // WM_CAPTURECHANGED, which ends any drag still on. The flags no longer hold the released
    // button, so it is added back.
    frame.onMouseUp(where, buttons | button);
    releaseCapture();
}

void FrameInput::move(CPoint where, int buttons) {
    // Windows reports a leave once per request, so a new one is made at the first move after each.
    // A failed request is tried again at the next move.
    if (!awaitsLeave) {
        TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, frame.getSystemWindow(), 0};
        awaitsLeave = TrackMouseEvent(&request) != FALSE;
    }

    // The release went elsewhere: to a file dialog that the press opened, for instance.
    if (!(buttons & kAnyButton)) {
        frame.endDrag();
        releaseCapture();
    }
    frame.onMouseMoved(where, buttons);
}

void FrameInput::leave() {
    awaitsLeave = false;
    frame.onMouseExited(frame.getCurrentMouseLocation(), 0);
}

void FrameInput::releaseCapture() {
    // A capture held by another window is left alone. The null test matters because GetCapture
    // also answers null when nobody has the mouse.
    if (frame.getSystemWindow() && GetCapture() == frame.getSystemWindow()) ReleaseCapture();
}

bool FrameInput::sendKey(UINT message, WPARAM wParam) {
    const std::optional<VstKeyCode> key = keyOf(message, wParam);
    // Key presses and characters both go to onKeyDown. An answer of 0 or less leaves the message
    // unhandled.
    return key && (message == WM_KEYUP ? frame.onKeyUp(*key) : frame.onKeyDown(*key)) > 0;
}

void FrameInput::borrowKeyboard() {
    const HWND window = frame.getSystemWindow();
    // Stops here if the window already has the focus, so the remembered lender is not overwritten.
    if (!window || GetFocus() == window) return;
    const HWND previous = SetFocus(window);
    keyboardLender = previous ? previous : GetParent(window);
}

void FrameInput::returnKeyboard() {
    // Forgotten before SetFocus, which sends WM_KILLFOCUS back into loseKeyboard. The focus is
    // handed over only if the frame still has it, so a window chosen by the user in the meantime
    // keeps it.
    const HWND lender = std::exchange(keyboardLender, nullptr);
    if (lender && IsWindow(lender) && GetFocus() == frame.getSystemWindow()) SetFocus(lender);
}

void FrameInput::loseKeyboard() {
    // Forgotten first, so that nothing set off by clearing the focus can pull the keyboard back to
    // the old lender.
    keyboardLender = nullptr;
    if (frame.getModalView()) frame.setFocusView(nullptr);
}
