#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/tween/HasAlpha.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A label that remembers every text written into it.
class Label : public pk::Component {
public:
    std::vector<std::string> writes;
    void SetText(std::string text) { writes.push_back(std::move(text)); }
};

// A UI graphic stand-in: only its alpha.
class Mask : public pk::Component, public pk::HasAlpha {
public:
    float alpha = 1;
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
};

// The engine and its tweens on a manual clock. The first frame has no time
// step, so tests start from a frame already run.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { engine.Frame(); }

    void Frame(double seconds) {
        clock.Advance(seconds);
        engine.Frame();
    }
    // Frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = 1.0 / 60) {
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) Frame(step);
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
};
