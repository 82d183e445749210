#include "win32/sdl/SdlInput.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "win32/UserInput.h"

namespace win32 {
namespace {

struct KeyName {
    SDL_Keycode sdl;
    int virtualKey;
};

constexpr auto kKeyNames = std::to_array<KeyName>({
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},     {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},     {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},  {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},       {SDLK_RGUI, VK_LWIN},
});

/// In the order of SDL's button numbers, which start at 1.
constexpr std::array kButtons{MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                              MouseButton::Back, MouseButton::Forward};

/// 0 for a key that has no code here; what it types still arrives as text.
int virtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    const auto name = std::ranges::find(kKeyNames, key, &KeyName::sdl);
    return name == kKeyNames.end() ? 0 : name->virtualKey;
}

void reportButton(const SDL_MouseButtonEvent& event) {
    if (event.button < 1 || event.button > kButtons.size()) return;
    const MouseButton button = kButtons[event.button - 1];
    if (event.state == SDL_PRESSED) {
        pressButton(button, event.clicks);
    } else {
        releaseButton(button);
    }
}

/// Latin-1 takes one or two bytes of UTF-8; longer characters are of no use and are skipped.
void reportText(std::string_view utf8) {
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        const char32_t lead = static_cast<unsigned char>(utf8[index]);
        if (lead < 0x80) {
            typeCharacter(lead);
        } else if ((lead & 0xE0) == 0xC0 && index + 1 < utf8.size()) {
            typeCharacter((lead & 0x1F) << 6 | (utf8[index + 1] & 0x3F));
        }
    }
}

}  // namespace

void reportSdlInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: pressKey(virtualKeyOf(event.key.keysym.sym)); break;
        case SDL_KEYUP: releaseKey(virtualKeyOf(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: reportText(event.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: reportButton(event.button); break;
        case SDL_MOUSEWHEEL:
            // SDL adds a touchpad's small steps up to whole notches, which is all that moves a
            // control.
            if (event.wheel.y != 0) turnWheel(event.wheel.y * WHEEL_DELTA);
            break;
        default: break;
    }
}

}  // namespace win32
