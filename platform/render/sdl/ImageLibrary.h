#pragma once

#include <SDL_image.h>

#include <string>

namespace pk {

// The SDL_image functions the renderer calls, resolved when an image is
// first decoded: a start whose art comes from the raster cache decodes
// none, and the library links decoders (TIFF, WebP, JPEG and theirs) the game
// never uses.
struct ImageLibrary {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_LoadTexture) LoadTexture = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;

    // Loaded once for the process. nullptr, with the reason in error, when
    // the library or one of its functions is missing. Safe from any thread.
    static const ImageLibrary* Open(std::string& error);
};

} // namespace pk
