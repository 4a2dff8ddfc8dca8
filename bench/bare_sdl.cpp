// The yardstick for start-up and memory: the least an SDL program does to
// show one frame. Opens a window of the game's size the way the game does,
// clears and presents one frame, and quits.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 389, 691,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "bare_sdl: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // The same choice of renderer as the game's window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool dummy = driver != nullptr && std::strcmp(driver, "dummy") == 0;
    std::error_code error;
    const bool gpu = std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
    const bool software = dummy || (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && !gpu);
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_sdl: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
