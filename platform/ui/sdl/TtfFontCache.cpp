/*
 * Keeps opened fonts by file and pixel size until destruction. Get tries the open fonts, then the
 * files known to fail, and reads the file after both miss. A failure at one size also stops later
 * attempts at other sizes.
 */
#include "platform/ui/sdl/TtfFontCache.h"

#include "platform/engine/Log.h"
#include "platform/render/sdl/FontFiles.h"

#include <SDL_ttf.h>

namespace pk {

TtfFontCache::TtfFontCache() {
    _ready = TTF_Init() == 0;
    if (!_ready) Log::Error(std::string("ui: SDL_ttf did not start: ") + TTF_GetError());
}

TtfFontCache::~TtfFontCache() {
    // Fonts close before TTF_Quit and before the bytes they read from are released.
    for (auto& [key, font] : _fonts)
        if (font != nullptr) TTF_CloseFont(font);
    if (_ready) TTF_Quit();
}

TTF_Font* TtfFontCache::Get(const std::string& file, int pixelSize) {
    if (!_ready || pixelSize < 1) return nullptr;
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    if (_missing[file]) return nullptr;
    std::string error;
    FontFiles::Bytes bytes = FontFiles::Read(file, error);
    TTF_Font* font = bytes ? FontFiles::Open(bytes, pixelSize, error) : nullptr;
    if (font == nullptr) {
        Log::Error("ui: cannot open font \"" + file + "\": " + error);
        _missing[file] = true;
        return nullptr;
    }
    _fonts.emplace(key, font);
    _bytes.emplace(file, std::move(bytes));
    return font;
}

} // namespace pk
