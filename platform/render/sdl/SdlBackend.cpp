/*
 * Draws a list into an off-screen texture, then copies that texture to the window and presents it.
 * Texture sizes are settled for the whole list before the first entry is drawn; after that the
 * entries run in order, and neighbouring shapes that share a texture and a clip are joined into
 * one batch. Text has its own cache and is drawn singly, after the batch before it. The list's y
 * axis points up and SDL's points down, so y is flipped against the screen height wherever
 * something is placed.
 */
#include "platform/render/sdl/SdlBackend.h"

#include "platform/engine/Log.h"
#include "platform/render/sdl/RgbaImage.h"

#include <algorithm>
#include <cmath>

namespace pk {
namespace {
// Clamped first, as a float outside a byte's range must not be cast to one; 0.5 gives 127.5 and so
// 128.
Uint8 Channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }

// The weights the texture cache's grey copies use.
Color Grey(Color c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The largest extent on screen, which decides how finely an SVG is rasterised.
float ExtentOf(std::span<const Vertex> v, DrawKind kind) {
    if (kind == DrawKind::Quad) return std::max(Distance(v[0].position, v[1].position), Distance(v[1].position, v[2].position));
    float extent = 0;
    // Other shapes are strips of vertex pairs, one vertex on each side; the width across a pair is
    // measured, not the length along the strip.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) extent = std::max(extent, Distance(v[i].position, v[i + 1].position));
    return extent;
}

// The texture pixels a quad needs across: each edge's length on screen over
// the share of the texture it spans, the stretched axes left out (so a sliced
// panel is rasterised for its corners, not its drawn size). Zero when every
// edge runs along a stretched axis.
float QuadNeed(std::span<const Vertex> v, Stretch stretch) {
    float need = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % 4];
        // The larger UV change decides which axis the edge runs along. An edge 200 pixels long
        // over a quarter of the texture needs 200 / 0.25 = 800.
        const float du = std::fabs(b.uv.x - a.uv.x), dv = std::fabs(b.uv.y - a.uv.y);
        const float span = std::hypot(du, dv);
        if (span < 1e-4f || Stretches(stretch, du >= dv ? Stretch::U : Stretch::V)) continue;
        need = std::max(need, Distance(a.position, b.position) / span);
    }
    return need;
}
} // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer, Vector2 screenSize)
    : _renderer(renderer), _screen(screenSize), _textures(renderer), _texts(renderer) {
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    if (_frame == nullptr) {
        Log::Error(std::string("render: cannot make the frame texture: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(_frame, SDL_ScaleModeLinear);
    // A new target texture has undefined contents, so it is cleared at once; a screenshot taken
    // before the first Present then reads black.
    SDL_SetRenderTarget(_renderer, _frame);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderTarget(_renderer, nullptr);
}

SdlBackend::~SdlBackend() {
    if (_frame != nullptr) SDL_DestroyTexture(_frame);
}

void SdlBackend::Present(const DrawList& list, Color background) {
    if (_frame == nullptr) return;
    SDL_SetRenderTarget(_renderer, _frame);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, Channel(background.r), Channel(background.g), Channel(background.b), 255);
    SDL_RenderClear(_renderer);
    // This mode governs untextured geometry; textured geometry blends by the mode set on its
    // texture.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    DrawEntries(list);
    SDL_RenderSetClipRect(_renderer, nullptr);

    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    // The smaller ratio makes both sides fit. A 1920 by 1080 screen in a 1600 by 1200 window has
    // ratios of 0.833 and 1.111, so it is drawn 1600 by 900 with bars of 150 above and below.
    const float scale = std::min(outW / _screen.x, outH / _screen.y);
    const int w = static_cast<int>(std::lround(_screen.x * scale)), h = static_cast<int>(std::lround(_screen.y * scale));
    const SDL_Rect placed{(outW - w) / 2, (outH - h) / 2, w, h};
    SDL_RenderCopy(_renderer, _frame, nullptr, &placed);
    SDL_RenderPresent(_renderer);
    // Counted after the last draw, because ending a frame may destroy idle textures.
    _textures.EndFrame();
    _texts.EndFrame();
}

// Finds the largest need of each texture number over the whole list, then fetches it at that size:
// an image drawn at 100 and at 400 pixels is fetched for 400 only.
void SdlBackend::ResolveTextures(const DrawList& list) {
    // Sizes first: an SVG rasterised again mid-frame would free a texture
    // that earlier entries of the batch still use.
    _neededPixels.assign(list.TextureCount(), 0.0f);
    _stretchedPixels.assign(list.TextureCount(), 0.0f);
    _neededGrey.assign(list.TextureCount(), false);
    for (const DrawEntry& e : list.Entries()) {
        if (e.texture == DrawEntry::kNoTexture || e.kind == DrawKind::Text) continue;
        const auto vertices = list.VerticesOf(e);
        const float need = e.kind == DrawKind::Quad ? QuadNeed(vertices, e.stretch) : ExtentOf(vertices, e.kind);
        // A use with no need of its own, such as a quad stretched both ways, is kept apart and
        // counts only when no other use sets a size.
        if (need > 0) _neededPixels[e.texture] = std::max(_neededPixels[e.texture], need);
        else _stretchedPixels[e.texture] = std::max(_stretchedPixels[e.texture], ExtentOf(vertices, e.kind));
        if (e.greyscale) _neededGrey[e.texture] = true;
    }
    // A texture drawn only stretched still needs some size.
    for (std::uint32_t id = 0; id < list.TextureCount(); ++id)
        if (_neededPixels[id] <= 0) _neededPixels[id] = _stretchedPixels[id];
    _frameTextures.assign(list.TextureCount(), nullptr);
    _frameGreyTextures.assign(list.TextureCount(), nullptr);
    for (std::uint32_t id = 0; id < list.TextureCount(); ++id) {
        if (_neededPixels[id] <= 0) continue;
        _frameTextures[id] = _textures.Get(list.TexturePath(id), _neededPixels[id]);
        // Asks for the same size as the line above, so this lookup does not replace the colour
        // texture just fetched.
        if (_neededGrey[id]) _frameGreyTextures[id] = _textures.GetGreyscale(list.TexturePath(id), _neededPixels[id]);
    }
}

void SdlBackend::DrawEntries(const DrawList& list) {
    ResolveTextures(list);
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
    _batchClip = DrawEntry::kNone;
    _batchClipRect.reset();
    for (const DrawEntry& e : list.Entries()) {
        if (e.kind == DrawKind::Text) {
            // Drawn in its place among the shapes, so the batch so far goes first.
            Flush();
            DrawText(list, e);
            continue;
        }
        Append(list, e);
    }
    Flush();
}

void SdlBackend::Append(const DrawList& list, const DrawEntry& e) {
    const bool textured = e.texture != DrawEntry::kNoTexture;
    SDL_Texture* texture = !textured ? nullptr : e.greyscale ? _frameGreyTextures[e.texture] : _frameTextures[e.texture];
    const bool missing = textured && texture == nullptr;
    // Flush draws with the batch fields, so it must run before they change. Textures A, A, B, A
    // under one clip make three batches; a missing texture counts as none and can join plain
    // shapes.
    if (texture != _batchTexture || e.clip != _batchClip) {
        Flush();
        _batchTexture = texture;
        _batchClip = e.clip;
        _batchClipRect = list.ClipOf(e);
    }

    // Read after the possible flush, which empties the buffer; the indices below count from here.
    const int first = static_cast<int>(_vertices.size());
    for (const Vertex& v : list.VerticesOf(e)) {
        // Missing stays magenta even in grey: it marks a fault, not art.
        const Color c = missing ? Color::Magenta() : e.greyscale ? Grey(v.color) : v.color;
        // SDL multiplies the texture by this colour, so a grey entry needs a grey tint too, or the
        // tint would colour the grey copy again.
        _vertices.push_back({{v.position.x, _screen.y - v.position.y},
                             {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)},
                             {v.uv.x, v.uv.y}});
    }
    if (e.kind == DrawKind::Quad) {
        for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
        return;
    }
    // Each step of two vertices adds one four-cornered piece: six vertices give two pieces, fewer
    // than four give none.
    for (int i = 0; i + 3 < static_cast<int>(e.vertexCount); i += 2)
        for (int k : {0, 1, 2, 1, 3, 2}) _indices.push_back(first + i + k);
}

void SdlBackend::Flush() {
    if (_indices.empty()) return;
    SetClip(_batchClipRect);
    SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

void SdlBackend::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& r = *clip;
    // Rounded outwards to keep partly covered pixels: x 10.4 and width 20 give 10 to 31.
    const int left = static_cast<int>(std::floor(r.x)), right = static_cast<int>(std::ceil(r.x + r.width));
    // The rectangle's y is its lower edge, so the top comes from y plus height: on a screen 1080
    // high, y 100 and height 50 give 930 to 980.
    const int top = static_cast<int>(std::floor(_screen.y - (r.y + r.height)));
    const int bottom = static_cast<int>(std::ceil(_screen.y - r.y));
    const SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlBackend::DrawText(const DrawList& list, const DrawEntry& e) {
    const TextRun* run = list.TextOf(e);
    if (run == nullptr || e.color.a <= 0) return;
    const SdlTextCache::Text* text = _texts.Get(run->font, run->pixelSize, run->text);
    if (text == nullptr) return;
    // The white texture is shared by equal strings of different colours, so colour and alpha are
    // set again before each draw.
    SDL_SetTextureColorMod(text->texture, Channel(e.color.r), Channel(e.color.g), Channel(e.color.b));
    SDL_SetTextureAlphaMod(text->texture, Channel(e.color.a));
    SetClip(list.ClipOf(e));
    // Sizes are rounded to whole pixels; only the largest are enlarged.
    const float scale = run->pixelSize > SdlTextCache::kMaxPixelSize ? run->pixelSize / SdlTextCache::kMaxPixelSize : 1.0f;
    // A run of size 1024 is rendered at 512 and drawn at twice that. Its anchor is the top edge,
    // so the flip subtracts no height.
    const SDL_FRect placed{run->topLeft.x, _screen.y - run->topLeft.y, static_cast<float>(text->width) * scale,
                           static_cast<float>(text->height) * scale};
    SDL_RenderCopyF(_renderer, text->texture, nullptr, &placed);
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
    if (_frame == nullptr) {
        Log::Error("render: no frame to write to " + file.string());
        return false;
    }
    RgbaImage image(static_cast<int>(_screen.x), static_cast<int>(_screen.y));
    // SDL reads from the current target. The window becomes the target again before the result is
    // checked, so a failed read leaves it restored too.
    SDL_SetRenderTarget(_renderer, _frame);
    const int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Width() * 4);
    SDL_SetRenderTarget(_renderer, nullptr);
    if (read != 0) {
        Log::Error("render: cannot read the frame for " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return image.WritePng(file);
}

} // namespace pk
