/*
 * Queues what the user does and turns it into window messages one at a time, as the message loop
 * asks for them. The functions that report input add events; takeInputMessage removes them, and
 * the translate overloads update the pointer and key state, pick the target and build the message.
 * Key state therefore follows the events already handled, not those still waiting. While an
 * InputBlock exists, no event is taken and new commands are dropped.
 */
#include "win32/impl/InputQueue.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <utility>
#include <variant>

#include "win32/Desktop.h"
#include "win32/Display.h"
#include "win32/UserInput.h"
#include "win32/impl/Focus.h"
#include "win32/impl/Hooks.h"
#include "win32/impl/MessageQueue.h"
#include "win32/impl/Window.h"

namespace win32 {
namespace {

// The key is the button's place in gKeysDown, which buttons and keyboard share. The flag goes into
// the low word of a mouse message's wParam and the extra button's number into the high word.
struct Button {
    int key;
    WORD flag;
    UINT pressMessage;
    UINT releaseMessage;
    UINT doubleClickMessage;
    WORD extraButton;
};

/// In the order of MouseButton.
constexpr std::array<Button, 5> kButtons{{
    {VK_LBUTTON, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 0},
    {VK_RBUTTON, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 0},
    {VK_MBUTTON, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0},
    {VK_XBUTTON1, MK_XBUTTON1, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON1},
    {VK_XBUTTON2, MK_XBUTTON2, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON2},
}};

/// The keys that Windows also reports as the control character with the same code.
constexpr std::array kKeysWithCharacters{VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE};

constexpr int kKeyCount = 256;
constexpr char32_t kLastLatin1 = 0xFF;
// As 16 bits this is 0xFF80: the top bit says that the key is down, and the lowest, for a toggled
// key, stays clear.
constexpr SHORT kKeyIsDown = -0x80;

/// The repeat count in a key message's lParam.
constexpr LPARAM kOnce = 1;

struct Move {
    POINT point;
};
struct ButtonChange {
    const Button* button;
    bool isDown;
    bool isSecondClick;
};
struct WheelTurn {
    int delta;
};
struct KeyChange {
    int key;
    bool isDown;
};
struct Character {
    char32_t code;
};
struct Switch {
    HWND window;
};
using Event = std::variant<Move, ButtonChange, WheelTurn, KeyChange, Character, Switch>;

std::deque<Event> gEvents;
std::bitset<kKeyCount> gKeysDown;
POINT gPointer = kNowhere;
int gCursorCount = 0;
int gBlockCount = 0;

bool isKey(int key) {
    return key > 0 && key < kKeyCount;
}

/// Whether the event would make a window do something new, rather than keep it up to date.
bool isCommand(const Event& event) {
    // Releases, moves and switches are not commands, so they stay in the queue during a block and
    // are handled after it.
    if (const auto* change = std::get_if<ButtonChange>(&event)) return change->isDown;
    if (const auto* change = std::get_if<KeyChange>(&event)) return change->isDown;
    return std::holds_alternative<WheelTurn>(event) || std::holds_alternative<Character>(event);
}

void enqueue(const Event& event) {
    // Only the interface thread's loop takes input, so the thread that reports it has to be that
    // one.
    becomeInterfaceThread();
    if (!isInputBlocked() || !isCommand(event)) gEvents.push_back(event);
}

WORD heldFlags() {
    WORD flags = 0;
    if (gKeysDown[VK_SHIFT]) flags |= MK_SHIFT;
    if (gKeysDown[VK_CONTROL]) flags |= MK_CONTROL;
    for (const Button& button : kButtons) {
        if (gKeysDown[button.key]) flags |= button.flag;
    }
    return flags;
}

HWND pointerTarget() {
    return GetCapture() ? GetCapture() : WindowFromPoint(gPointer);
}

/// `detail` is the wheel's delta or the number of an extra button.
std::optional<MSG> mouseMessage(HWND target, UINT message, int detail) {
    // The detail lands in the high word: a wheel delta of -120 becomes 0xFF880000.
    const auto mouseData = static_cast<DWORD>(MAKEWPARAM(0, detail));
    // Without a target the hooks are not asked either.
    if (!target || isTakenByHook(message, target, gPointer, mouseData)) return std::nullopt;

    // The wheel alone is reported in the screen's coordinates.
    POINT point = gPointer;
    if (message != WM_MOUSEWHEEL) ScreenToClient(target, &point);
    return MSG{target, message, MAKEWPARAM(heldFlags(), detail), MAKELPARAM(point.x, point.y)};
}

// Keys have no fallback target: with no focus window the message is lost, though the key state has
// been updated.
std::optional<MSG> keyMessage(UINT message, WPARAM code) {
    if (!GetFocus()) return std::nullopt;
    return MSG{GetFocus(), message, code, kOnce};
}

std::optional<MSG> translate(const Move& move) {
    gPointer = move.point;
    // Reads the pointer through GetCursorPos, so it has to follow the assignment above.
    checkMouseLeave();
    return mouseMessage(pointerTarget(), WM_MOUSEMOVE, 0);
}

std::optional<MSG> translate(const ButtonChange& change) {
    const Button& button = *change.button;
    const bool wasDown = gKeysDown[button.key];
    gKeysDown[button.key] = change.isDown;
    if (!change.isDown) {
        // A release whose press was never handled makes no message. This happens when a block
        // dropped the press but let the release wait.
        return mouseMessage(wasDown ? pointerTarget() : nullptr, button.releaseMessage,
                            button.extraButton);
    }

    // Activation comes before the press is delivered. It sends messages that can move the capture
    // or change the windows, so the target is worked out afresh below.
    if (const HWND pressed = pointerTarget()) SetActiveWindow(pressed);
    const HWND target = pointerTarget();
    // A window whose class lacks CS_DBLCLKS gets a second click as another plain press.
    const bool isDoubleClick =
        target && change.isSecondClick && (findWindow(target)->windowClass->style & CS_DBLCLKS);
    return mouseMessage(target, isDoubleClick ? button.doubleClickMessage : button.pressMessage,
                        button.extraButton);
}

std::optional<MSG> translate(const WheelTurn& turn) {
    // The wheel follows the focus, and goes to the window under the pointer only when nothing has
    // it.
    return mouseMessage(GetFocus() ? GetFocus() : pointerTarget(), WM_MOUSEWHEEL, turn.delta);
}

std::optional<MSG> translate(const KeyChange& change) {
    // A release needs an earlier press, but a press may repeat, so a held key can send WM_KEYDOWN
    // again and again.
    if (!change.isDown && !gKeysDown[change.key]) return std::nullopt;
    gKeysDown[change.key] = change.isDown;
    return keyMessage(change.isDown ? WM_KEYDOWN : WM_KEYUP, change.key);
}

std::optional<MSG> translate(const Character& character) {
    return keyMessage(WM_CHAR, character.code);
}

std::optional<MSG> translate(const Switch& change) {
    SetActiveWindow(change.window);
    return std::nullopt;
}

}  // namespace

std::optional<MSG> takeInputMessage() {
    while (!isInputBlocked() && !gEvents.empty()) {
        // Copied and removed before it is translated, because the messages sent on the way can add
        // events or open a block that erases some.
        const Event event = gEvents.front();
        gEvents.pop_front();
        const auto message = std::visit([](const auto& each) { return translate(each); }, event);
        if (message) return message;
    }
    return std::nullopt;
}

InputBlock::InputBlock() {
    // Counted, so that blocks may nest and input resumes when the last one ends.
    ++gBlockCount;
    std::erase_if(gEvents, isCommand);
}

InputBlock::~InputBlock() {
    --gBlockCount;
}

bool isInputBlocked() {
    return gBlockCount > 0;
}

void movePointer(POINT screenPoint) {
    // A run of moves shrinks to its latest point. A move behind any other event is kept, so a
    // press still happens where the pointer was at the time.
    if (!gEvents.empty() && std::holds_alternative<Move>(gEvents.back())) gEvents.pop_back();
    enqueue(Move{screenPoint});
}

void pressButton(MouseButton button, int clickCount) {
    // Every second click in a series completes a pair: counts 1, 2, 3 and 4 give press, double
    // click, press, double click.
    enqueue(ButtonChange{&kButtons[static_cast<std::size_t>(button)], true, clickCount % 2 == 0});
}

void releaseButton(MouseButton button) {
    enqueue(ButtonChange{&kButtons[static_cast<std::size_t>(button)], false, false});
}

void turnWheel(int delta) {
    enqueue(WheelTurn{delta});
}

void pressKey(int key) {
    if (!isKey(key)) return;
    enqueue(KeyChange{key, true});
    // Queued after the key itself, so WM_KEYDOWN comes before WM_CHAR.
    if (std::ranges::count(kKeysWithCharacters, key) > 0) typeCharacter(static_cast<char32_t>(key));
}

void releaseKey(int key) {
    if (isKey(key)) enqueue(KeyChange{key, false});
}

void typeCharacter(char32_t character) {
    // Characters above 0xFF are dropped: é (0xE9) passes, € (0x20AC) does not.
    if (character <= kLastLatin1) enqueue(Character{character});
}

void switchTo(HWND window) {
    enqueue(Switch{window});
}

bool isCursorVisible() {
    return gCursorCount >= 0;
}

}  // namespace win32

using namespace win32;

SHORT GetKeyState(int key) {
    return isKey(key) && gKeysDown[key] ? kKeyIsDown : 0;
}

int GetSystemMetrics(int) {
    return 0;
}

int ShowCursor(BOOL show) {
    // A count, not a switch: after two hides it stands at -2, and two shows are needed before the
    // cursor is visible again.
    return gCursorCount += show ? 1 : -1;
}

BOOL GetCursorPos(POINT* point) {
    *point = gPointer;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // Set at once so that GetCursorPos agrees straight away; the queued move then brings the
    // WM_MOUSEMOVE.
    gPointer = {x, y};
    movePointer(gPointer);
    if (Display* display = currentDisplay()) display->warpPointer(gPointer);
    return TRUE;
}
