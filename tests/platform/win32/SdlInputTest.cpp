/*
 * Feeds hand-made SDL events to the SDL back end and checks which window messages reach a probe
 * window. The fixture gives the probe the focus, and its helpers pump the window after each event.
 * A test then takes the messages it names and compares them in order, so an event that should
 * yield nothing would show up as a stray entry.
 */
#include "win32/sdl/SdlInput.h"

#include <gmock/gmock.h>
#include <windows.h>
#include <string_view>

#include "platform/win32/Probe.h"
#include "support/TestWindow.h"

namespace fenwix::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

/// Hands the back end the events that a desktop would send, which needs no display.
class SdlInput : public testing::Test {
protected:
    SdlInput() {
        top.moveTo({5, 5});
        SetFocus(editor.handle());
    }

    void report(const SDL_Event& event) {
        win32::reportSdlInput(event);
        top.pump();
    }

    void click(Uint8 button, Uint8 clicks) {
        SDL_Event event{};
        event.button.button = button;
        event.button.clicks = clicks;
        for (const bool isDown : {true, false}) {
            event.type = isDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.state = isDown ? SDL_PRESSED : SDL_RELEASED;
            report(event);
        }
    }

    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        report(event);
    }

    TestWindow top{100, 100};
    // Without CS_DBLCLKS the second press would arrive as a plain WM_LBUTTONDOWN.
    Probe editor{top.handle(), {0, 0, 100, 100}, 0, CS_DBLCLKS};
};

TEST_F(SdlInput, ButtonsAndTheWheelArriveWithTheirModifiers) {
    key(SDL_KEYDOWN, SDLK_RSHIFT);
    click(SDL_BUTTON_RIGHT, 1);
    key(SDL_KEYUP, SDLK_RSHIFT);
    click(SDL_BUTTON_LEFT, 2);
    // SDL names no button past X2, so the list below has no WM_XBUTTONDOWN.
    click(SDL_BUTTON_X2 + 1, 1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    report(wheel);

    // Shift is up again before the left click, so only the right press carries MK_SHIFT. Two
    // notches towards the user give -240 in the high word.
    EXPECT_THAT(editor.take({WM_RBUTTONDOWN, WM_LBUTTONDBLCLK, WM_XBUTTONDOWN, WM_MOUSEWHEEL}),
                ElementsAre(FieldsAre(_, WM_RBUTTONDOWN, MK_SHIFT | MK_RBUTTON, _),
                            FieldsAre(_, WM_LBUTTONDBLCLK, MK_LBUTTON, _),
                            FieldsAre(_, WM_MOUSEWHEEL, MAKEWPARAM(0, -2 * WHEEL_DELTA), _)));
}

TEST_F(SdlInput, KeysArriveByTheirCodesAndTextAsLatin1) {
    for (const SDL_Keycode code : {SDLK_z, SDLK_F1, SDLK_KP_ENTER}) key(SDL_KEYDOWN, code);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The zeroed event and the byte left free keep the text terminated.
    std::string_view("\u00e9\u20ac5").copy(typed.text.text, sizeof typed.text.text - 1);
    report(typed);

    // F1 yields nothing here, and Z yields a key without a character, since characters come from
    // text input; Enter brings its own. The euro sign has no place in Latin-1 and is dropped, but
    // the 5 after it still arrives.
    EXPECT_THAT(editor.take({WM_KEYDOWN, WM_CHAR}),
                ElementsAre(FieldsAre(_, WM_KEYDOWN, 'Z', _),
                            FieldsAre(_, WM_KEYDOWN, VK_RETURN, _), FieldsAre(_, WM_CHAR, '\r', _),
                            FieldsAre(_, WM_CHAR, 0xE9, _), FieldsAre(_, WM_CHAR, '5', _)));
}

}  // namespace
}  // namespace fenwix::test
