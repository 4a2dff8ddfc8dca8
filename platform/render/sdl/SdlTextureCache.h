#pragma once

#include <cstddef>
#include <cstdint>
#include "platform/render/sdl/RasterCache.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pk {

struct ImageLibrary;

// Textures of one renderer by resource path ("Sprites/cell" -> Sprites/cell.svg,
// else .png). Each file is read once. An SVG is rasterised at the size it is
// drawn at, rounded up to a quarter octave, and again only when it is later
// drawn larger; one that comes out a single colour is kept at kMinRaster. A path that cannot be loaded is logged once and stays missing.
// Greyscale drawing gets a luminance copy, made the first time it is asked for.
// With a raster cache, an SVG rasterised in an earlier run at the same size
// is read from it instead. A texture not drawn for kIdleFrames frames is let
// go and made again when next drawn, from the kept SVG text (or the raster
// cache) or the PNG file.
class SdlTextureCache {
public:
    static constexpr int kMinRaster = 16;
    static constexpr int kMaxRaster = 2048;
    static constexpr std::uint64_t kIdleFrames = 600;  // ten seconds at 60 frames a second

    explicit SdlTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture for drawing at most `pixels` wide or high; nullptr when
    // the path is missing. A returned texture lives until the next Get of
    // the same path with a larger size, the EndFrame that lets it go, or the
    // cache's end.
    SDL_Texture* Get(std::string_view path, float pixels);
    // The luminance of what Get gives for the same size, alpha kept; it lives
    // as long as that texture. When no copy can be made (logged once) the
    // colour texture stands in; nullptr when the path is missing.
    SDL_Texture* GetGreyscale(std::string_view path, float pixels);
    // Width and height of the texture held for the path; zeros when none is.
    std::pair<int, int> HeldSize(std::string_view path) const;
    // Counts a drawn frame; lets go of the textures idle for kIdleFrames.
    void EndFrame();
    // Textures held now, grey copies not counted.
    std::size_t HeldTextures() const;
    // Files read so far.
    std::size_t FileReads() const { return _fileReads; }
    // Keeps rasterised SVGs in the folder between runs (made when first needed).
    void SetRasterCache(std::filesystem::path folder) { _rasterCache.emplace(std::move(folder)); }
    // SVG rasterisations done so far, not counting those read from the raster cache.
    std::size_t Rasterisations() const { return _rasterisations; }

private:
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: missing
        bool svg = false;
        int rasterSize = 0;     // of an SVG's current texture
        std::string svgSource;  // kept to rasterise again at a larger size
        std::filesystem::path png;  // read again for a grey copy
        SDL_Texture* grey = nullptr;
        int greyRaster = 0;     // rasterSize the grey copy was made at
        bool greyFailed = false;
        bool released = false;  // let go while idle; made again when next drawn
        std::uint64_t lastUse = 0;  // frame number of the last Get
    };

    Entry& Find(std::string_view path, float pixels);
    void Load(std::string_view path, Entry& entry, int raster);
    void LoadPng(std::string_view path, Entry& entry);
    void Release(Entry& entry);
    void RasteriseSvg(std::string_view path, Entry& entry, int raster);
    // From the raster cache, else FreshSurface.
    SDL_Surface* SvgSurface(const Entry& entry, int raster);
    // Rasterised now, and kept in the raster cache.
    SDL_Surface* FreshSurface(const Entry& entry, int raster);
    // Straight from the raster cache, without a surface between; nullptr when not kept.
    SDL_Texture* KeptTexture(const Entry& entry, int raster);
    void MakeGrey(std::string_view path, Entry& entry);
    void Prepare(SDL_Texture* texture);
    // The decoder, loaded with the first image the raster cache does not
    // hold; nullptr, logged once, when it is missing.
    const ImageLibrary* Images();

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> _entries;
    std::size_t _fileReads = 0;
    std::size_t _rasterisations = 0;
    std::uint64_t _frame = 0;
    std::optional<RasterCache> _rasterCache;
    const ImageLibrary* _images = nullptr;
    bool _imagesMissing = false;
};

} // namespace pk
