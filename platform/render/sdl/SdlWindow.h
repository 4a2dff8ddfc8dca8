#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace pk {

struct SdlWindowOptions {
    std::string title = "Plonkit";
    int width = 720;   // the size the game is laid out for; the window is
    int height = 1280; // scaled down to fit the display, keeping the shape
    bool hidden = false;
};

// The video system, one window and its renderer (accelerated when the
// display offers one; software with the dummy video driver and on a machine
// without a graphics device).
class SdlWindow {
public:
    // nullptr, with a logged error, when there is no display to open on.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    bool Software() const { return _software; }
    int PixelWidth() const;   // of the window as placed on the display
    int PixelHeight() const;

    // Drains pending window events; true once closing was asked for.
    bool PollCloseRequested();

private:
    SdlWindow() = default;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _videoStarted = false;
    bool _closeRequested = false;
};

} // namespace pk
