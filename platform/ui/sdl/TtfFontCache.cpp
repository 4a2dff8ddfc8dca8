#include "platform/ui/sdl/TtfFontCache.h"

#include "platform/engine/Log.h"

#include <SDL_ttf.h>

namespace pk {

TtfFontCache::TtfFontCache() {
    _ready = TTF_Init() == 0;
    if (!_ready) Log::Error(std::string("ui: SDL_ttf did not start: ") + TTF_GetError());
}

TtfFontCache::~TtfFontCache() {
    for (auto& [key, font] : _fonts)
        if (font != nullptr) TTF_CloseFont(font);
    if (_ready) TTF_Quit();
}

TTF_Font* TtfFontCache::Get(const std::string& file, int pixelSize) {
    if (!_ready || pixelSize < 1) return nullptr;
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    if (_missing[file]) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error("ui: cannot open font \"" + file + "\": " + TTF_GetError());
        _missing[file] = true;
        return nullptr;
    }
    _fonts.emplace(key, font);
    return font;
}

} // namespace pk
