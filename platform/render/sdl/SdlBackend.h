#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/sdl/SdlTextCache.h"
#include "platform/render/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <vector>

namespace pk {

// Draws the draw list with an SDL renderer into a frame of the screen's
// size, then shows that frame scaled to fit the window, with bars where the
// shapes differ. Screenshots come from the frame, so they have the screen's
// size whatever the window's.
class SdlBackend final : public RenderBackend {
public:
    // The renderer stays the caller's and must outlive the backend.
    SdlBackend(SDL_Renderer* renderer, Vector2 screenSize);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False, with a logged error, when the renderer cannot draw off screen.
    bool Ready() const { return _frame != nullptr; }

    Vector2 ScreenSize() const override { return _screen; }
    void Present(const DrawList& list, Color background) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const SdlTextureCache& Textures() const { return _textures; }
    // Keeps rasterised images in the folder, so later runs need not rasterise them again.
    void SetRasterCache(std::filesystem::path folder) { _textures.SetRasterCache(std::move(folder)); }
    const SdlTextCache& Texts() const { return _texts; }

private:
    void DrawEntries(const DrawList& list);
    void ResolveTextures(const DrawList& list);
    void Append(const DrawList& list, const DrawEntry& entry);
    void Flush();
    void DrawText(const DrawList& list, const DrawEntry& entry);
    void SetClip(const std::optional<Rect>& clip);

    SDL_Renderer* _renderer;
    Vector2 _screen;
    SDL_Texture* _frame = nullptr;
    SdlTextureCache _textures;
    SdlTextCache _texts;

    // Scratch of one frame.
    std::vector<float> _neededPixels;          // per texture number of the list
    std::vector<float> _stretchedPixels;       // per texture number: extent of its stretched-only quads
    std::vector<SDL_Texture*> _frameTextures;  // per texture number; nullptr: missing
    std::vector<bool> _neededGrey;             // per texture number
    std::vector<SDL_Texture*> _frameGreyTextures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    std::int32_t _batchClip = DrawEntry::kNone;
    std::optional<Rect> _batchClipRect;
};

} // namespace pk
