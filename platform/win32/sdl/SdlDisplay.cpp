#include "win32/sdl/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "win32/Desktop.h"
#include "win32/UserInput.h"
#include "win32/sdl/SdlInput.h"

namespace win32 {
namespace {

constexpr auto kHints = std::to_array<std::pair<const char*, const char*>>({
    {SDL_HINT_NO_SIGNAL_HANDLERS, "1"},
    // The click that activates a window also counts as a click, as on Windows.
    {SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"},
    // SDL's own radius would join quick clicks on two neighbouring controls into a double click.
    {SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "3"},
    // An equaliser is no game: it leaves the screen saver and the compositor as they are.
    {SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"},
    {SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0"},
});

constexpr const char* kNoDesktop = "there is no desktop to open a window on";

/// The drivers that SDL falls back on when there is no desktop.
constexpr std::array<std::string_view, 3> kBlindDrivers{"offscreen", "dummy", "evdev"};

/// Keeps SDL's video subsystem running.
class Video {
public:
    Video() {
        // Probing for a desktop that is plainly not there makes its libraries print errors.
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            throw std::runtime_error(kNoDesktop);
        }
        for (const auto& [name, value] : kHints) SDL_SetHint(name, value);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());

        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (std::ranges::count(kBlindDrivers, driver) > 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(kNoDesktop);
        }
        // X11 takes the pixels as they are; going through OpenGL would only add a copy.
        if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
};

/// The on-screen twin of a top-level window.
struct Twin {
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};

    /// The composed pixels, in our format, which need not be the screen's.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture{nullptr, SDL_FreeSurface};

    bool needsFullUpdate = true;
};

/// The windows keep the positions that the program gave them, wherever the user drags their twins.
/// Input is placed relative to the window that it arrives in, so the two never need to agree.
class SdlDisplay final : public Display {
public:
    void present() override {
        const std::vector<HWND> shown = shownWindows();
        std::erase_if(
            twins, [&](const auto& entry) { return std::ranges::count(shown, entry.first) == 0; });
        for (const HWND window : shown) {
            const auto [entry, isNew] = twins.try_emplace(window);
            if (isNew) open(window, entry->second);
            if (entry->second.window) update(window, entry->second);
        }
        SDL_ShowCursor(isCursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    }

    void collectInput(std::chrono::milliseconds patience) override {
        if (patience.count() > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(patience.count()));
        for (SDL_Event event; SDL_PollEvent(&event);) report(event);
    }

    void warpPointer(POINT point) override {
        const auto entry = twins.find(pointerWindow);
        if (entry != twins.end() && ScreenToClient(pointerWindow, &point)) {
            SDL_WarpMouseInWindow(entry->second.window.get(), point.x, point.y);
        }
    }

private:
    static void open(HWND window, Twin& twin) {
        RECT area{};
        GetClientRect(window, &area);
        twin.window.reset(SDL_CreateWindow(titleOf(window).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                           SDL_WINDOWPOS_UNDEFINED, area.right, area.bottom, 0));
        if (twin.window) return;

        // A window that nobody can see or close would keep the program running for ever.
        std::fprintf(stderr, "Fenwix: cannot open a window: %s\n", SDL_GetError());
        PostMessageA(window, WM_CLOSE, 0, 0);
    }

    static void update(HWND window, Twin& twin) {
        RECT area{};
        GetClientRect(window, &area);
        if (!twin.picture || twin.picture->w != area.right || twin.picture->h != area.bottom) {
            twin.picture.reset(SDL_CreateRGBSurfaceWithFormat(0, area.right, area.bottom, 0,
                                                              SDL_PIXELFORMAT_XRGB8888));
            SDL_SetWindowSize(twin.window.get(), area.right, area.bottom);
            twin.needsFullUpdate = true;
        }

        const RECT damage = takeDamage(window);
        if (!std::exchange(twin.needsFullUpdate, false)) area = damage;
        if (twin.picture && area.right > area.left) show(window, twin, area);
    }

    static void show(HWND window, const Twin& twin, const RECT& area) {
        SDL_Surface* screen = SDL_GetWindowSurface(twin.window.get());
        if (!screen) return;
        compose(window, area, static_cast<std::uint32_t*>(twin.picture->pixels),
                twin.picture->pitch / static_cast<int>(sizeof(std::uint32_t)));

        const SDL_Rect source{area.left, area.top, area.right - area.left, area.bottom - area.top};
        SDL_Rect target = source;
        SDL_BlitSurface(twin.picture.get(), &source, screen, &target);
        SDL_UpdateWindowSurfaceRects(twin.window.get(), &target, 1);
    }

    HWND windowWithId(Uint32 id) const {
        const auto entry = std::ranges::find_if(twins, [id](const auto& each) {
            return each.second.window && SDL_GetWindowID(each.second.window.get()) == id;
        });
        return entry == twins.end() ? nullptr : entry->first;
    }

    void report(const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT) {
            reportWindowEvent(event.window);
        } else if (event.type == SDL_MOUSEMOTION) {
            reportPointer(windowWithId(event.motion.windowID), {event.motion.x, event.motion.y});
        } else {
            reportSdlInput(event);
        }
    }

    /// While a button is down, SDL goes on reporting the pointer outside the window.
    void reportPointer(HWND window, POINT point) {
        if (!ClientToScreen(window, &point)) return;
        // The desktop has the last word on which window is in front at the pointer.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        pointerWindow = window;
        movePointer(point);
    }

    void reportWindowEvent(const SDL_WindowEvent& event) {
        const HWND window = windowWithId(event.windowID);
        if (!window) return;
        switch (event.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: twins[window].needsFullUpdate = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: switchTo(window); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: switchTo(nullptr); break;
            case SDL_WINDOWEVENT_LEAVE: leave(); break;
            case SDL_WINDOWEVENT_CLOSE: PostMessageA(window, WM_CLOSE, 0, 0); break;
            default: break;
        }
    }

    /// A drag must not see the pointer jump away, or it would throw its value to the end.
    void leave() {
        if (SDL_GetMouseState(nullptr, nullptr) == 0) movePointer(kNowhere);
    }

    Video video;
    std::map<HWND, Twin> twins;
    HWND pointerWindow = nullptr;
};

}  // namespace

std::unique_ptr<Display> openSdlDisplay() {
    return std::make_unique<SdlDisplay>();
}

}  // namespace win32
