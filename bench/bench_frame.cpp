// A whole frame of a busy screen: 500 sprites (a board of 250 cells with an
// arrow on each) under a camera, and, with the argument 100, 100 UI elements
// (50 panel images with a label each) on a canvas, laid out, turned into one sorted draw list and
// drawn: on the null backend, which keeps the list, and on SDL's software
// renderer with the dummy video driver, which draws it with the real fonts.
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/null/NullBackend.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/sdl/TtfFontCache.h"
#include "platform/ui/sdl/TtfTextMeasurer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
constexpr int kSprites = 500;
constexpr pk::Vector2 kScreen{720, 1280};

// Orders mixed so the sort has work to do.
void BuildBoard(pk::Engine& engine) {
    auto& eye = engine.CreateObject("Camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    eye.AddComponent<pk::Camera>().SetOrthographicSize(12);
    auto& board = engine.CreateObject("Board");
    for (int i = 0; i < kSprites / 2; ++i) {
        auto& cell = engine.CreateObject("cell", &board);
        cell.GetTransform().SetLocalPosition({static_cast<float>(i % 14) - 6.5f, static_cast<float>(i / 14) - 9, 0});
        auto& tile = cell.AddComponent<pk::SpriteRenderer>("Sprites/cell", pk::Color{0.9f, 0.3f, 0.2f, 1});
        tile.SetSize({0.9f, 0.9f});
        tile.SetSortingOrder(1);
        auto& arrow = engine.CreateObject("arrow", &cell);
        arrow.GetTransform().SetLocalRotation(static_cast<float>(90 * (i % 4)));
        auto& sprite = arrow.AddComponent<pk::SpriteRenderer>("Sprites/arrow");
        sprite.SetSize({0.6f, 0.6f});
        sprite.SetSortingOrder(2);
    }
}

void BuildPanels(pk::Engine& engine, int elements) {
    auto& canvas = engine.CreateObject("Canvas");
    pk::RectTransform::Of(canvas);
    canvas.AddComponent<pk::Canvas>();
    for (int i = 0; i < elements / 2; ++i) {
        auto& row = engine.CreateObject("Row" + std::to_string(i), &canvas);
        auto& rect = pk::RectTransform::Of(row);
        rect.SetSizeDelta({340, 46});
        rect.SetAnchoredPosition({i % 2 == 0 ? -180.0f : 180.0f, 600.0f - 50.0f * static_cast<float>(i / 2)});
        row.AddComponent<pk::Image>("Sprites/cell", pk::Color{0.2f, 0.3f, 0.5f, 0.9f});
        auto& labelObject = engine.CreateObject("Label", &row);
        auto& labelRect = pk::RectTransform::Of(labelObject);
        labelRect.SetAnchors({0, 0}, {1, 1});
        labelRect.SetSizeDelta({-20, 0});
        auto& label = labelObject.AddComponent<pk::Text>("Level " + std::to_string(i + 1), 28.0f, pk::Color::White());
        label.SetAlignment(pk::TextAnchor::MiddleLeft);
        label.SetRaycastTarget(false);
    }
}

// The engine, its layout and its renderer over a backend, with the screen built.
struct World {
    World(pk::RenderBackend& backend, int uiElements) : render(engine, backend), uiElements(uiElements) {
        BuildBoard(engine);
        BuildPanels(engine, uiElements);
        Frame();  // lays out, and loads textures and fonts, outside the timing
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    void Report(benchmark::State& state) const {
        state.SetItemsProcessed(state.iterations() * (kSprites + uiElements));
        state.counters["entries"] = static_cast<double>(render.LastFrame().Size());
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::RenderSystem render;
    pk::UiSystem ui{engine, kScreen};
    int uiElements;
};

void BM_Frame500Sprites_Null(benchmark::State& state) {
    pk::TextMeasurer::SetCurrent(nullptr);
    pk::NullBackend backend(kScreen);
    World world(backend, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.Frame();
        benchmark::DoNotOptimize(backend.LastFrame().Size());
    }
    world.Report(state);
}
BENCHMARK(BM_Frame500Sprites_Null)->ArgName("ui")->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Frame500Sprites_SdlSoftware(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    auto window = pk::SdlWindow::Open({.title = "bench", .width = 720, .height = 1280, .hidden = true});
    if (!window) {
        state.SkipWithError("no window on the dummy video driver");
        return;
    }
    pk::SdlBackend backend(window->Renderer(), kScreen);
    if (!backend.Ready()) {
        state.SkipWithError("the software renderer cannot draw off screen");
        return;
    }
    // Layout measures with the fonts the backend draws with, as the program does.
    pk::TtfFontCache fonts;
    std::unique_ptr<pk::TtfTextMeasurer> measurer;
    if (fonts.Ready()) measurer = std::make_unique<pk::TtfTextMeasurer>(fonts);
    pk::TextMeasurer::SetCurrent(measurer.get());
    {
        World world(backend, static_cast<int>(state.range(0)));
        for (auto _ : state) world.Frame();
        world.Report(state);
    }
    pk::TextMeasurer::SetCurrent(nullptr);
}
BENCHMARK(BM_Frame500Sprites_SdlSoftware)->ArgName("ui")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
