#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace pk {

class TtfFontCache;

// Draws the text runs of a draw list onto an SDL renderer's current target.
// Each run is rendered once in white and kept as a texture (tinted when
// drawn) while it is drawn; Trim forgets the ones not drawn for a while.
class TtfTextRenderer {
public:
    TtfTextRenderer(SDL_Renderer* renderer, TtfFontCache& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TtfTextRenderer();
    TtfTextRenderer(const TtfTextRenderer&) = delete;
    TtfTextRenderer& operator=(const TtfTextRenderer&) = delete;

    // The target is screenHeight pixels high; runs are placed y up as in the draw list.
    // False when the run could not be drawn (its font is missing).
    bool Draw(const TextRun& run, Color color, const std::optional<Rect>& clip, float screenHeight);
    // Drops textures of runs not drawn in the last `frames` calls of Trim.
    void Trim(int frames = 60);
    std::size_t CachedRuns() const { return _runs.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    SDL_Renderer* _renderer;
    TtfFontCache& _fonts;
    std::map<std::tuple<std::string, int, std::string>, Entry> _runs;
    std::int64_t _tick = 0;
};

} // namespace pk
