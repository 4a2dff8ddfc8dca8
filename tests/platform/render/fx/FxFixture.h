#pragma once

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A 100x200 screen and a camera of 10 pixels per unit with the world's
// origin at the screen's centre (50, 100); frames stepped by hand.
class FxTest : public ::testing::Test {
protected:
    FxTest() {
        auto& eye = engine.CreateObject("Camera");
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        eye.AddComponent<pk::Camera>().SetOrthographicSize(10);
        engine.Frame();  // the clock's first frame has no length
    }
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds);
            engine.Frame();
        }
    }
    const pk::DrawList& Frame() const { return backend.LastFrame(); }
    std::vector<pk::DrawEntry> EntriesOf(const pk::Component& c) const {
        std::vector<pk::DrawEntry> found;
        for (const auto& e : Frame().Entries())
            if (e.source == c.Id()) found.push_back(e);
        return found;
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::NullBackend backend{{100, 200}};
    pk::RenderSystem renderSystem{engine, backend};
};

inline float Distance(pk::Vector2 a, pk::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
