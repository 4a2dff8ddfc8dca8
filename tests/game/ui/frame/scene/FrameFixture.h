#pragma once

#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/ui/frame/FrameTemplates.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/UIRoots.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// Lines written by callbacks and handlers, in order.
struct Trail {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A tappable element that writes "<tag>.Click" into a trail.
class ClickProbe : public pk::Component, public pk::IPointerClickHandler {
public:
    ClickProbe(Trail& trail, std::string tag) : _trail(trail), _tag(std::move(tag)) {}
    void OnPointerClick(const pk::PointerEventData&) override { _trail.Add(_tag + ".Click"); }

private:
    Trail& _trail;
    std::string _tag;
};

// The game's frame as the start-up leaves it: the real engine headless on a
// virtual clock, the null backend, layout, pointer dispatch and tweens, the
// roots handed to UIMgr and SceneMgr, and the templates registered. Each test
// steps time by hand; taps go through real hit testing.
class FrameFixture : public ::testing::Test {
protected:
    using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

    FrameFixture() {
        // Labels read the chosen language from the preference store.
        Store::SetStore(&prefs);
        EventMgr::Clear();
        engine.CreateObject("Main Camera").AddComponent<pk::Camera>();
        FrameTemplates::Register(engine.Templates());
        SceneShells::Register(engine.Templates());
        roots = UIRoots::Build(engine);
        roots.HandOver();
        Frame(0);  // lays the canvases out for the screen
    }
    ~FrameFixture() override {
        EventMgr::Clear();
        Store::SetStore(nullptr);
    }

    void Frame(double step = 0.1) {
        clock.Advance(step);
        engine.Frame();
    }
    // Frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = 0.1) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) Frame(step);
    }
    // A hair past a due time: frame times are sums of inexact tenths.
    void Past() { Frame(0.001); }

    // Screen pixels of a canvas point (the 720x1280 screen at scale 1, origin at its centre).
    static pk::Vector2 At(float x, float y) { return {360 + x, 640 + y}; }
    void Tap(pk::Vector2 at, double step = 0.1) {
        events.Post({pk::PointerPhase::Down, pk::kMousePointer, at});
        events.Post({pk::PointerPhase::Up, pk::kMousePointer, at});
        Frame(step);
    }

    // A 200x100 tappable image.
    pk::SceneObject& Probe(pk::SceneObject& parent, const std::string& tag, pk::Vector2 at = {0, 0}) {
        pk::SceneObject& o = engine.CreateObject(tag, &parent);
        auto& rect = pk::RectTransform::Of(o);
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition(at);
        o.AddComponent<pk::Image>();
        o.AddComponent<ClickProbe>(trail, tag);
        return o;
    }

    int ChildrenOf(const pk::SceneObject* parent) const {
        int live = 0;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) live += parent->Child(i).IsPendingDestroy() ? 0 : 1;
        return live;
    }

    pk::MemoryPrefStore prefs;
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::NullBackend backend{{720, 1280}};
    pk::RenderSystem render{engine, backend};
    pk::UiSystem ui{engine, backend.ScreenSize()};
    pk::EventSystem events{engine};
    UIRoots roots;
    Trail trail;
};
