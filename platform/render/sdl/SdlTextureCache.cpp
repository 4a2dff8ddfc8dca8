/*
 * Loads textures by path and holds them until they have been idle for long enough. Both getters go
 * through one lookup, which loads an unknown path, reloads a released one, and rasterises an SVG
 * again when a larger size is wanted than the one held. Releasing frees the textures but keeps the
 * entry with its SVG source or PNG path, so no new search for the file is needed. When a raster
 * cache is set, SVG pixels come from it if it has them, and fresh ones are stored in it. A failed
 * load leaves an entry without a texture, so it is not tried again each frame.
 */
#include "platform/render/sdl/SdlTextureCache.h"

#include "platform/engine/Log.h"
#include "platform/render/sdl/ImageLibrary.h"
#include "platform/storage/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace pk {
namespace {
// Up to a quarter octave (2^k times 1, 1.25, 1.5 or 1.75): at most 1.25 times
// the drawn size each way, where a power of two kept up to four times the
// pixels, and an image that grows while drawn is still rasterised only a few times.
int RasterFor(float pixels) {
    const float clamped = std::clamp(std::ceil(pixels), float{SdlTextureCache::kMinRaster}, float{SdlTextureCache::kMaxRaster});
    const auto size = static_cast<unsigned>(clamped);
    // The step is a quarter of the power of two at or below the size: 300 has a step of 64 and
    // becomes 320, 500 becomes 512, and 256 stays. A size under 4 would make the step zero, so
    // kMinRaster must not be below 4.
    const unsigned step = std::bit_floor(size) / 4;
    return static_cast<int>((size + step - 1) / step * step);
}

// Rec. 601 weights in 1/256ths, summing to 256 so white stays white.
void ToLuminance(SDL_Surface& rgba) {
    // Expects a locked surface of four bytes a pixel with red, green and blue first. Rows are
    // found by pitch, which may be wider than the pixels.
    auto* rows = static_cast<Uint8*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y) {
        Uint8* p = rows + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x, p += 4) {
            // Adding 128 rounds to nearest: pure red gives (77 * 255 + 128) >> 8 = 77. The fourth
            // byte, alpha, is left as it is.
            const auto l = static_cast<Uint8>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
            p[0] = p[1] = p[2] = l;
        }
    }
}
// An image of one colour throughout looks the same at any size, so it is
// kept at the smallest: a one-colour sprite stretched over the screen would
// otherwise hold a screen's worth of pixels.
SDL_Surface* ShrinkIfUniform(SDL_Surface* surface) {
    // Takes over the surface, which must not be null, and returns either that one or a smaller one
    // after freeing it. Other pixel sizes and a failed lock hand it back unchanged.
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return surface;
    const auto* rows = static_cast<const Uint8*>(surface->pixels);
    Uint32 first = 0;
    std::memcpy(&first, rows, 4);
    bool uniform = true;
    for (int y = 0; y < surface->h && uniform; ++y) {
        const Uint8* row = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = 0;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            // All four bytes are compared, so a change in alpha alone also counts as a difference.
            if (p != first) {
                uniform = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    constexpr int kSmall = SdlTextureCache::kMinRaster;
    if (!uniform || (surface->w <= kSmall && surface->h <= kSmall)) return surface;
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, kSmall, kSmall, 32, surface->format->format);
    if (small == nullptr) return surface;
    // The first pixel is already in the format both surfaces share, so it can be the fill value as
    // it stands.
    SDL_FillRect(small, nullptr, first);
    SDL_FreeSurface(surface);
    return small;
}
} // namespace

SdlTextureCache::~SdlTextureCache() {
    for (auto& [path, entry] : _entries) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        if (entry.grey != nullptr) SDL_DestroyTexture(entry.grey);
    }
}

SdlTextureCache::Entry& SdlTextureCache::Find(std::string_view path, float pixels) {
    const int raster = RasterFor(pixels);
    auto it = _entries.find(path);
    if (it == _entries.end()) {
        it = _entries.emplace(std::string(path), Entry{}).first;
        Load(path, it->second, raster);
    } else if (it->second.released) {
        Entry& entry = it->second;
        // Cleared before the reload, so that a reload that fails is not repeated on each call.
        entry.released = false;
        if (entry.svg) RasteriseSvg(path, entry, raster);
        else LoadPng(path, entry);
    } else if (it->second.svg && raster > it->second.rasterSize) {
        // Only a larger size leads here; a smaller one uses the raster held. With 320 held, a
        // request for 200 changes nothing, while one for 400 rasterises at 448.
        RasteriseSvg(path, it->second, raster);
    }
    it->second.lastUse = _frame;
    return it->second;
}

void SdlTextureCache::EndFrame() {
    ++_frame;
    // A sweep a second is enough: idleness is counted in hundreds of frames.
    if (_frame % 60 != 0) return;
    // Entries without a texture are passed over: marking a failed load as released would make the
    // next lookup try it again.
    for (auto& [path, entry] : _entries)
        if (entry.texture != nullptr && _frame - entry.lastUse > kIdleFrames) Release(entry);
}

std::size_t SdlTextureCache::HeldTextures() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e.second.texture != nullptr; }));
}

// Needs an entry with a colour texture. The sizes go back to zero with the textures, which also
// lifts the mark left by a larger raster that failed.
void SdlTextureCache::Release(Entry& entry) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    if (entry.grey != nullptr) SDL_DestroyTexture(entry.grey);
    entry.grey = nullptr;
    entry.greyRaster = 0;
    entry.rasterSize = 0;
    entry.released = true;
}

SDL_Texture* SdlTextureCache::Get(std::string_view path, float pixels) { return Find(path, pixels).texture; }

// Gives 0 by 0 for a path that is unknown, failed or released. Asking does not count as a use, so
// it does not keep a texture from going idle.
std::pair<int, int> SdlTextureCache::HeldSize(std::string_view path) const {
    const auto it = _entries.find(path);
    int w = 0, h = 0;
    if (it != _entries.end() && it->second.texture != nullptr) SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
    return {w, h};
}

SDL_Texture* SdlTextureCache::GetGreyscale(std::string_view path, float pixels) {
    Entry& entry = Find(path, pixels);
    if (entry.texture == nullptr) return nullptr;
    // The grey copy follows the raster size of the colour texture and is made again when that
    // changes. A PNG leaves both sizes at zero, so its copy lasts until it is released.
    if (!entry.greyFailed && (entry.grey == nullptr || entry.greyRaster != entry.rasterSize)) MakeGrey(path, entry);
    return entry.grey != nullptr ? entry.grey : entry.texture;
}

// Starts again from the SVG or the PNG file rather than from the colour texture, whose pixels SDL
// does not offer for reading back.
void SdlTextureCache::MakeGrey(std::string_view path, Entry& entry) {
    SDL_Surface* source = nullptr;
    if (entry.svg) {
        source = SvgSurface(entry, entry.rasterSize);
    } else {
        ++_fileReads;
        source = Images() != nullptr ? _images->Load(entry.png.string().c_str()) : nullptr;
    }
    // Converted because ToLuminance relies on this byte order.
    SDL_Surface* rgba = source != nullptr ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (source != nullptr) SDL_FreeSurface(source);
    SDL_Texture* grey = nullptr;
    if (rgba != nullptr && SDL_LockSurface(rgba) == 0) {
        ToLuminance(*rgba);
        SDL_UnlockSurface(rgba);
        grey = SDL_CreateTextureFromSurface(_renderer, rgba);
    }
    if (rgba != nullptr) SDL_FreeSurface(rgba);
    if (grey == nullptr) {
        // An earlier, smaller copy is still good; failing that, the colour
        // texture under a grey tint is the closest stand-in.
        Log::Error("render: cannot make a grey copy of \"" + std::string(path) + "\": " + SDL_GetError() +
                   (entry.grey != nullptr ? "; the smaller copy stays" : "; it is drawn in its own colours"));
        // Stops further tries, which would otherwise decode the image again on each grey draw.
        entry.greyFailed = true;
        return;
    }
    Prepare(grey);
    // The old copy goes only now that its replacement exists.
    if (entry.grey != nullptr) SDL_DestroyTexture(entry.grey);
    entry.grey = grey;
    entry.greyRaster = entry.rasterSize;
}

void SdlTextureCache::Load(std::string_view path, Entry& entry, int raster) {
    const std::string name(path);
    // An SVG wins over a PNG of the same name, and one that cannot be read does not fall back to
    // the PNG.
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
        entry.png = *png;
        LoadPng(path, entry);
        return;
    }
    Log::Error("render: no texture \"" + name + "\" (no .svg or .png of that name in the assets); drawn magenta");
}

void SdlTextureCache::LoadPng(std::string_view path, Entry& entry) {
    ++_fileReads;
    // Images() must be called first: it opens the library on first use and sets the pointer that
    // is used after it.
    entry.texture = Images() != nullptr ? _images->LoadTexture(_renderer, entry.png.string().c_str()) : nullptr;
    if (entry.texture == nullptr) {
        Log::Error("render: cannot load " + entry.png.string() + ": " + SDL_GetError() + "; \"" + std::string(path) +
                   "\" is drawn magenta");
        return;
    }
    Prepare(entry.texture);
}

SDL_Surface* SdlTextureCache::SvgSurface(const Entry& entry, int raster) {
    if (_rasterCache) {
        SDL_Surface* surface = nullptr;
        const bool kept = _rasterCache->Use(entry.svgSource, raster, [&surface](int width, int height, const Uint8* rgba) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface == nullptr) return false;
            // The kept rows are packed without gaps while the surface's may be padded, so they are
            // copied one by one.
            const auto row = static_cast<std::size_t>(width) * 4;
            for (int y = 0; y < height; ++y)
                std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                            rgba + row * static_cast<std::size_t>(y), row);
            return true;
        });
        if (kept) return ShrinkIfUniform(surface);
        // The lookup can come back false with a surface already made; it is freed before
        // rasterising afresh.
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    return FreshSurface(entry, raster);
}

// Returns a surface the caller must free, or null. With a raster cache set, the pixels are also
// stored under the SVG source and the requested raster size, even when the image was shrunk.
SDL_Surface* SdlTextureCache::FreshSurface(const Entry& entry, int raster) {
    // SDL reads straight from the entry's text without copying it, so the text must stay unchanged
    // until the close below.
    SDL_RWops* source = SDL_RWFromConstMem(entry.svgSource.data(), static_cast<int>(entry.svgSource.size()));
    SDL_Surface* surface = source != nullptr && Images() != nullptr ? _images->LoadSizedSVG_RW(source, raster, raster) : nullptr;
    if (source != nullptr) SDL_RWclose(source);
    if (surface == nullptr) return nullptr;
    ++_rasterisations;
    surface = ShrinkIfUniform(surface);  // before it is kept, so the cache holds the small one too
    if (!_rasterCache) return surface;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Covers a failed conversion too: the original is freed and the next line returns null.
    if (rgba != surface) SDL_FreeSurface(surface);
    // A surface that cannot be locked is still returned for drawing; it is just not stored.
    if (rgba == nullptr || SDL_LockSurface(rgba) != 0) return rgba;
    RasterCache::Pixels pixels{rgba->w, rgba->h, {}};
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    pixels.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    _rasterCache->Store(entry.svgSource, raster, pixels);
    return rgba;
}

// Uploads kept pixels straight to a texture, without a surface between. Null means no cache,
// nothing kept or a failed upload, and the caller then rasterises afresh.
SDL_Texture* SdlTextureCache::KeptTexture(const Entry& entry, int raster) {
    if (!_rasterCache) return nullptr;
    SDL_Texture* texture = nullptr;
    _rasterCache->Use(entry.svgSource, raster, [this, &texture](int width, int height, const Uint8* rgba) {
        // The format a texture made from a rasterised surface has.
        texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        return texture != nullptr;
    });
    return texture;
}

void SdlTextureCache::RasteriseSvg(std::string_view path, Entry& entry, int raster) {
    SDL_Texture* texture = KeptTexture(entry, raster);
    if (texture == nullptr) {
        SDL_Surface* surface = FreshSurface(entry, raster);
        texture = surface != nullptr ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    if (texture == nullptr) {
        // A larger raster that fails keeps the smaller one that worked, and
        // is not tried again.
        entry.rasterSize = kMaxRaster;
        // No texture is left from before, so the entry gives up being an SVG. Find then stops
        // coming here, and the source text is no longer held.
        if (entry.texture == nullptr) {
            Log::Error("render: cannot rasterise \"" + std::string(path) + "\": " + SDL_GetError() + "; drawn magenta");
            entry.svg = false;
            entry.svgSource.clear();
        }
        return;
    }
    Prepare(texture);
    // Replaced only once the new texture is ready. Pointers that Get returned earlier for this
    // path are invalid from here on, which is why sizes must be settled before drawing starts.
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entry.texture = texture;
    entry.rasterSize = raster;
}

// Opens the library at the first image that needs decoding and remembers a failure, so it is
// logged once and not tried again.
const ImageLibrary* SdlTextureCache::Images() {
    if (_images == nullptr && !_imagesMissing) {
        std::string why;
        _images = ImageLibrary::Open(why);
        _imagesMissing = _images == nullptr;
        if (_imagesMissing) Log::Error("render: images cannot be decoded: " + why);
    }
    return _images;
}

// Geometry blends by the texture's own mode, so without this the clear parts would not show what
// lies behind. Linear scaling matters because images are often drawn at sizes other than their
// raster's.
void SdlTextureCache::Prepare(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

} // namespace pk
