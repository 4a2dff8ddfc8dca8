#include "platform/render/sdl/SdlWindow.h"

#include "platform/engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

namespace pk {
namespace {
// Leaves room for the desktop's panels and the window's frame.
constexpr double kDisplayShare = 0.9;

// Drivers that show nothing. SDL falls back to one of them when no display
// answers; asked for by name they are meant (screenshots, tests).
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// Without a graphics device node an accelerated renderer is a GL rasteriser
// running on the processor: it loads tens of megabytes (its shader compiler
// among them) and draws these frames no faster than SDL's software renderer,
// which then presents straight to the window.
bool NoGraphicsDevice() {
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error) && !std::filesystem::exists("/dev/nvidia0", error);
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options) {
    if (options.width < 1 || options.height < 1) {
        Log::Error("window: size must be at least 1x1");
        return nullptr;
    }
    // The program turns SIGINT and SIGTERM into a pause itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: no video: ") + SDL_GetError());
        return nullptr;
    }
    w->_videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_GetHint("SDL_VIDEODRIVER") == nullptr && (driver == nullptr || ShowsNothing(driver))) {
        Log::Error(std::string("window: no display is reachable (SDL could only start its \"") +
                   (driver != nullptr ? driver : "") + "\" driver, which shows nothing)");
        return nullptr;
    }

    int width = options.width, height = options.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double scale = std::min({1.0, usable.w * kDisplayShare / width, usable.h * kDisplayShare / height});
        width = std::max(1, static_cast<int>(std::lround(width * scale)));
        height = std::max(1, static_cast<int>(std::lround(height * scale)));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (w->_window == nullptr) {
        Log::Error(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }

    const bool dummy = driver != nullptr && std::string_view(driver) == "dummy";
    // A renderer named in SDL_RENDER_DRIVER is still honoured.
    const bool software = dummy || (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && NoGraphicsDevice());
    // Else SDL presents the software frame through a GL texture of its own.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software) w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (w->_renderer == nullptr) {
        w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        w->_software = true;
    }
    if (w->_renderer == nullptr) {
        Log::Error(std::string("window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    return w;
}

SdlWindow::~SdlWindow() {
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (!_videoStarted) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also lets go of what SDL keeps beside its
    // subsystems (the desktop bus connection among them).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int SdlWindow::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlWindow::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

bool SdlWindow::PollCloseRequested() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) _closeRequested = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) _closeRequested = true;
    }
    return _closeRequested;
}

} // namespace pk
