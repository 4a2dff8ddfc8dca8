#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Steps of 1/8 s keep every sum of times exact.
inline constexpr double kStep = 0.125;

// The headless engine with tweens, the null backend and the UI on a manual
// clock. The clock's first frame has no length, so tests start after it.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        engine.CreateObject("Main Camera").AddComponent<pk::Camera>();
        engine.Frame();
    }

    // Frames of kStep until `seconds` have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kStep);
            engine.Frame();
        }
    }

    // An effect that plays once: a cycle of `duration`, particles living `life`.
    static pk::ParticleSettings Once(float duration, float life) {
        pk::ParticleSettings s;
        s.loop = false;
        s.duration = duration;
        s.startLifetime = life;
        return s;
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::NullBackend backend{{720, 1280}};
    pk::RenderSystem render{engine, backend};
    pk::UiSystem ui{engine, backend.ScreenSize()};
};

// Callback calls as lines, in order.
struct Calls {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};
