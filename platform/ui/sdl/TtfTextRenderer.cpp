/*
 * Draws text runs from cached textures keyed by font, whole pixel size and text. Draw finds or
 * renders the texture, stamps it with the current tick, then tints, clips and copies it. Trim
 * advances the tick and destroys textures with old stamps, so age counts in Trim calls, not in
 * time.
 */
#include "platform/ui/sdl/TtfTextRenderer.h"

#include "platform/engine/Log.h"
#include "platform/ui/sdl/TtfFontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace pk {
namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
} // namespace

// The textures belong to the SDL renderer, so it must outlive this object.
TtfTextRenderer::~TtfTextRenderer() {
    for (auto& [key, e] : _runs)
        if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
}

bool TtfTextRenderer::Draw(const TextRun& run, Color color, const std::optional<Rect>& clip, float screenHeight) {
    if (run.text.empty()) return true;
    const int size = std::max(1, static_cast<int>(std::lround(run.pixelSize)));
    auto key = std::make_tuple(run.font, size, run.text);
    auto it = _runs.find(key);
    if (it == _runs.end()) {
        TTF_Font* font = _fonts.Get(run.font, size);
        if (font == nullptr) return false;
        // White lets the modulation below give the exact tint, so one texture serves all colours.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            Log::Error(std::string("ui: cannot render text: ") + TTF_GetError());
            return false;
        }
        Entry e;
        e.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        e.width = surface->w;
        e.height = surface->h;
        SDL_FreeSurface(surface);
        if (e.texture == nullptr) {
            Log::Error(std::string("ui: cannot make a text texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        it = _runs.emplace(std::move(key), e).first;
    }
    Entry& e = it->second;
    e.lastUsed = _tick;
    // The modulation stays on the texture, which runs of other colours share, so it is set at each
    // draw.
    SDL_SetTextureColorMod(e.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(e.texture, Channel(color.a));
    // Flips y: at height 1280, a top of 1200 lands 80 pixels down.
    const SDL_FRect dst{run.topLeft.x, screenHeight - run.topLeft.y, static_cast<float>(e.width), static_cast<float>(e.height)};
    if (clip) {
        // The clip's y is its lower edge, so its height is subtracted too: y 100 and height 50 at
        // 1280 give 1130.
        const SDL_Rect c{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(screenHeight - clip->y - clip->height)),
                         static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
        SDL_RenderSetClipRect(_renderer, &c);
    }
    SDL_RenderCopyF(_renderer, e.texture, nullptr, &dst);
    if (clip) SDL_RenderSetClipRect(_renderer, nullptr);
    return true;
}

void TtfTextRenderer::Trim(int frames) {
    ++_tick;
    for (auto it = _runs.begin(); it != _runs.end();) {
        // With 60, a run last drawn at tick 0 survives tick 60 and goes at 61.
        if (_tick - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture);
            it = _runs.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace pk
