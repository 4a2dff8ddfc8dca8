/*
 * Renders strings through SDL_ttf and keeps the textures for later frames. A hit moves the string
 * to the front of a recency list; a miss opens or reuses the font, renders the text, stores it and
 * then trims the list from the back. Strings and fonts each pair such a list with a map that holds
 * iterators into it, so list and map must change together. The frame counter advanced by EndFrame
 * decides which strings have gone idle.
 */
#include "platform/render/sdl/SdlTextCache.h"

#include "platform/engine/Log.h"
#include "platform/render/sdl/FontFiles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace pk {
namespace {
// The size is all digits, so the first line break ends it without doubt: size 12 of a.ttf gives
// "12", a line break, "a.ttf".
std::string FontKey(const std::string& file, int size) { return std::to_string(size) + '\n' + file; }
} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    // Counted by SDL_ttf, so it nests with the UI's measurer.
    _ready = TTF_Init() == 0;
    if (!_ready) Log::Error(std::string("render: cannot start the font renderer: ") + TTF_GetError() + "; texts are left out");
}

SdlTextCache::~SdlTextCache() {
    for (Cached& c : _strings) SDL_DestroyTexture(c.text.texture);
    // Fonts must be closed before TTF_Quit, and their bytes are let go only after that, with the
    // map.
    for (auto& [key, font] : _fonts) TTF_CloseFont(font.font);
    if (_ready) TTF_Quit();
}

TTF_Font* SdlTextCache::OpenFont(const std::string& fontFile, int size) {
    // Kept by file alone, so a failure at one size rules the file out at every size.
    if (_badFonts.contains(fontFile)) return nullptr;
    const std::string key = FontKey(fontFile, size);
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        // Splicing moves the node without invalidating the iterator stored with the font.
        _fontUse.splice(_fontUse.begin(), _fontUse, it->second.use);
        return it->second.font;
    }
    std::string error;
    FontFiles::Bytes bytes = FontFiles::Read(fontFile, error);
    TTF_Font* font = bytes ? FontFiles::Open(bytes, size, error) : nullptr;
    if (font == nullptr) {
        Log::Error("render: cannot open the font \"" + fontFile + "\": " + error + "; its texts are left out");
        _badFonts.insert(fontFile);
        return nullptr;
    }
    // Room is made only once the new font is open, so a failed open costs no cached font. Strings
    // already rendered do not need theirs.
    if (_fonts.size() >= kMaxFonts) {
        auto oldest = _fonts.find(_fontUse.back());
        TTF_CloseFont(oldest->second.font);
        _fonts.erase(oldest);
        _fontUse.pop_back();
    }
    _fontUse.push_front(key);
    _fonts.emplace(key, Font{font, std::move(bytes), _fontUse.begin()});
    return font;
}

int SdlTextCache::RenderedSize(float pixelSize) {
    // 13.4 gives 13, 0.5 gives 1 and 900 gives 512.
    return std::max(1, static_cast<int>(std::lround(std::min(pixelSize, float{kMaxPixelSize}))));
}

const SdlTextCache::Text* SdlTextCache::Get(const std::string& fontFile, float pixelSize, std::string_view text) {
    // Written as a negation so that a NaN size is turned away too.
    if (!_ready || text.empty() || !(pixelSize >= 0.5f)) return nullptr;
    const int size = RenderedSize(pixelSize);
    _scratch = FontKey(fontFile, size);
    _scratch += '\n';
    _scratch += text;
    if (auto it = _byKey.find(_scratch); it != _byKey.end()) {
        _strings.splice(_strings.begin(), _strings, it->second);
        it->second->lastUse = _frame;
        return &it->second->text;
    }

    TTF_Font* font = OpenFont(fontFile, size);
    if (font == nullptr) return nullptr;
    // A string_view need not end in a null character, which SDL_ttf relies on.
    const std::string utf8(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;  // nothing to show, such as only a line break
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const Text made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Error(std::string("render: cannot make a texture for a text: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++_renders;
    _strings.push_front({_scratch, made, _frame});
    _byKey.emplace(_scratch, _strings.begin());
    _pixels += static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height);
    Evict();
    return &_strings.front().text;
}

void SdlTextCache::Evict() {
    // Never the newest: it is about to be drawn.
    while (_strings.size() > 1 && (_strings.size() > kMaxStrings || _pixels > kMaxPixels)) DropOldest();
}

void SdlTextCache::EndFrame() {
    // A string last fetched in frame 100 goes when the counter reaches 701, the first difference
    // above 600.
    ++_frame;
    // Least recently used last, so the idle ones are all at the back.
    while (!_strings.empty() && _frame - _strings.back().lastUse > kIdleFrames) DropOldest();
}

// Needs a non-empty list, which both callers check. The pixel count falls by the same product that
// Get added, and the map entry goes first because its key lives in the node.
void SdlTextCache::DropOldest() {
    Cached& oldest = _strings.back();
    _pixels -= static_cast<std::size_t>(oldest.text.width) * static_cast<std::size_t>(oldest.text.height);
    SDL_DestroyTexture(oldest.text.texture);
    _byKey.erase(oldest.key);
    _strings.pop_back();
}

} // namespace pk
