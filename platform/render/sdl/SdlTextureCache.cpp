#include "platform/render/sdl/SdlTextureCache.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace pk {
namespace {
int RasterFor(float pixels) {
    const float clamped = std::clamp(std::ceil(pixels), float{SdlTextureCache::kMinRaster}, float{SdlTextureCache::kMaxRaster});
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(clamped)));
}
} // namespace

SdlTextureCache::~SdlTextureCache() {
    for (auto& [path, entry] : _entries)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlTextureCache::Get(std::string_view path, float pixels) {
    const int raster = RasterFor(pixels);
    auto it = _entries.find(path);
    if (it == _entries.end()) {
        it = _entries.emplace(std::string(path), Entry{}).first;
        Load(path, it->second, raster);
    } else if (it->second.svg && raster > it->second.rasterSize) {
        RasteriseSvg(path, it->second, raster);
    }
    return it->second.texture;
}

void SdlTextureCache::Load(std::string_view path, Entry& entry, int raster) {
    const std::string name(path);
    if (auto svg = Resources::Resolve(path, ".svg")) {
        ++_fileReads;
        auto text = ReadFileText(*svg);
        if (!text) {
            Log::Error("render: cannot read " + svg->string() + "; \"" + name + "\" is drawn magenta");
            return;
        }
        entry.svg = true;
        entry.svgSource = std::move(*text);
        RasteriseSvg(path, entry, raster);
        return;
    }
    if (auto png = Resources::Resolve(path, ".png")) {
        ++_fileReads;
        entry.texture = IMG_LoadTexture(_renderer, png->string().c_str());
        if (entry.texture == nullptr) {
            Log::Error("render: cannot load " + png->string() + ": " + IMG_GetError() + "; \"" + name + "\" is drawn magenta");
            return;
        }
        Prepare(entry.texture);
        return;
    }
    Log::Error("render: no texture \"" + name + "\" (no .svg or .png of that name in the assets); drawn magenta");
}

void SdlTextureCache::RasteriseSvg(std::string_view path, Entry& entry, int raster) {
    SDL_RWops* source = SDL_RWFromConstMem(entry.svgSource.data(), static_cast<int>(entry.svgSource.size()));
    SDL_Surface* surface = source != nullptr ? IMG_LoadSizedSVG_RW(source, raster, raster) : nullptr;
    if (source != nullptr) SDL_RWclose(source);
    SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
    if (surface != nullptr) SDL_FreeSurface(surface);
    if (texture == nullptr) {
        // A larger raster that fails keeps the smaller one that worked, and
        // is not tried again.
        entry.rasterSize = kMaxRaster;
        if (entry.texture == nullptr) {
            Log::Error("render: cannot rasterise \"" + std::string(path) + "\": " + IMG_GetError() + "; drawn magenta");
            entry.svg = false;
            entry.svgSource.clear();
        }
        return;
    }
    Prepare(texture);
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entry.texture = texture;
    entry.rasterSize = raster;
}

void SdlTextureCache::Prepare(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

} // namespace pk
