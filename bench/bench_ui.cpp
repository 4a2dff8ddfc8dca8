// The UI's share of a frame: 100 elements (panels with an image and a label
// each) under one canvas, laid out and turned into the draw list. Text is
// measured by the fixed-width stand-in, so the figures leave out the font
// library and show the toolkit's own cost.
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Scene {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::NullBackend backend{{720, 1280}};
    pk::RenderSystem render{engine, backend};
    pk::UiSystem ui{engine, backend.ScreenSize()};
    pk::EventSystem events{engine};
    std::vector<pk::Text*> labels;

    // 50 rows, each a panel image holding a label: 100 graphics, 50 of them text.
    explicit Scene(bool layoutGroup) {
        engine.CreateObject("Main Camera").AddComponent<pk::Camera>();
        auto& canvas = engine.CreateObject("Canvas").AddComponent<pk::Canvas>();
        auto& list = engine.CreateObject("List", &canvas.Owner());
        auto& listRect = pk::RectTransform::Of(list);
        listRect.SetAnchors({0, 0}, {1, 1});
        listRect.SetSizeDelta({0, 0});
        if (layoutGroup) {
            auto& v = list.AddComponent<pk::VerticalLayoutGroup>();
            v.SetChildControl(true, false);
            v.SetSpacing(2);
        }
        for (int i = 0; i < 50; ++i) {
            auto& row = engine.CreateObject("Row" + std::to_string(i), &list);
            auto& rect = pk::RectTransform::Of(row);
            rect.SetSizeDelta({700, 23});
            rect.SetAnchoredPosition({0, 600.0f - 25.0f * static_cast<float>(i)});
            row.AddComponent<pk::Image>("Sprites/cell", pk::Color{0.2f, 0.3f, 0.5f, 1});
            auto& labelObject = engine.CreateObject("Label", &row);
            auto& labelRect = pk::RectTransform::Of(labelObject);
            labelRect.SetAnchors({0, 0}, {1, 1});
            labelRect.SetSizeDelta({-20, 0});
            auto& label = labelObject.AddComponent<pk::Text>("Level " + std::to_string(i + 1) + " <color=#ffcc00>3 stars</color>", 18.0f);
            label.SetAlignment(pk::TextAnchor::MiddleLeft);
            if (i % 5 == 0) labelObject.AddComponent<pk::Outline>();
            labels.push_back(&label);
        }
        Frame();
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
};

// A whole frame: layout of the canvas, then the draw list built and sorted.
void BM_UiFrame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.backend.LastFrame().Size());
    }
    state.counters["entries"] = static_cast<double>(scene.backend.LastFrame().Size());
}
BENCHMARK(BM_UiFrame)->ArgName("layout_group")->Arg(0)->Arg(1);

// The draw list alone, layout and text already settled.
void BM_UiDrawList(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) {
        scene.render.RenderFrame();
        benchmark::DoNotOptimize(scene.render.LastFrame().Size());
    }
}
BENCHMARK(BM_UiDrawList);

// Every label changes every frame (a ticking counter on each), so every
// text is laid out again.
void BM_UiFrameChangingText(benchmark::State& state) {
    Scene scene(false);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (pk::Text* label : scene.labels) label->SetText("Level " + std::to_string(tick) + " <color=#ffcc00>3 stars</color>");
        scene.Frame();
        benchmark::DoNotOptimize(scene.backend.LastFrame().Size());
    }
}
BENCHMARK(BM_UiFrameChangingText);

} // namespace
