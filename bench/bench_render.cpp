// One frame of 500 sprites: the scene walked into a draw list, sorted and
// drawn, on the null backend and on SDL's software renderer.
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/null/NullBackend.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/storage/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {
// Both benchmarks time RenderFrame on the same scene from BuildBoard, so their figures differ by
// what the backend costs. The engine's own Frame is not called, which leaves updates out of the
// timing. Each iteration counts as kSprites items, giving a rate in sprites per second.
constexpr int kSprites = 500;
constexpr pk::Vector2 kScreen{720, 1280};

// A board of 250 cells, each with an arrow on it, under one root; orders
// mixed so the sort has work to do.
void BuildBoard(pk::Engine& engine) {
    auto& eye = engine.CreateObject("Camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    eye.AddComponent<pk::Camera>().SetOrthographicSize(12);
    auto& board = engine.CreateObject("Board");
    // Each pass adds two sprites, so kSprites has to stay even for the item count to match the
    // scene: 501 would still build 500.
    for (int i = 0; i < kSprites / 2; ++i) {
        auto& cell = engine.CreateObject("cell", &board);
        // Fourteen columns centred on x = 0, with rows starting at y = -9: i = 0 sits at (-6.5,
        // -9), and i = 249 is column 11 of row 17, at (4.5, 8).
        cell.GetTransform().SetLocalPosition({static_cast<float>(i % 14) - 6.5f, static_cast<float>(i / 14) - 9, 0});
        auto& tile = cell.AddComponent<pk::SpriteRenderer>("Sprites/cell", pk::Color{0.9f, 0.3f, 0.2f, 1});
        tile.SetSize({0.9f, 0.9f});
        tile.SetSortingOrder(1);
        auto& arrow = engine.CreateObject("arrow", &cell);
        // Quarter turns that repeat every four cells: 0, 90, 180, 270.
        arrow.GetTransform().SetLocalRotation(static_cast<float>(90 * (i % 4)));
        auto& sprite = arrow.AddComponent<pk::SpriteRenderer>("Sprites/arrow");
        sprite.SetSize({0.6f, 0.6f});
        sprite.SetSortingOrder(2);
    }
}

void BM_Frame500Sprites_Null(benchmark::State& state) {
    pk::ManualClock clock;
    pk::Engine engine(clock);
    pk::NullBackend backend(kScreen);
    pk::RenderSystem renderSystem(engine, backend);
    BuildBoard(engine);
    for (auto _ : state) {
        renderSystem.RenderFrame();
        benchmark::DoNotOptimize(backend.LastFrame().Size());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Frame500Sprites_Null)->Unit(benchmark::kMicrosecond);

void BM_Frame500Sprites_SdlSoftware(benchmark::State& state) {
    // Set before the window opens, because SDL reads the variable when its video starts; the dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    auto window = pk::SdlWindow::Open({.title = "bench", .width = 720, .height = 1280, .hidden = true});
    if (!window) {
        state.SkipWithError("no window on the dummy video driver");
        return;
    }
    pk::SdlBackend backend(window->Renderer(), kScreen);
    pk::ManualClock clock;
    pk::Engine engine(clock);
    pk::RenderSystem renderSystem(engine, backend);
    BuildBoard(engine);
    renderSystem.RenderFrame();  // textures load outside the timing
    for (auto _ : state) renderSystem.RenderFrame();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Frame500Sprites_SdlSoftware)->Unit(benchmark::kMillisecond);
} // namespace
