#pragma once

#include "platform/engine/Engine.h"
#include "platform/tween/HasAlpha.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A UI graphic stand-in: opacity on a component.
class FakeGraphic : public pk::Component, public pk::HasAlpha {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override {
        alpha = a;
        ++writes;
    }
    float alpha = 1;
    int writes = 0;
};

// Headless engine on a virtual clock with the tween manager hooked in.
// Steps are binary fractions so that clock sums are exact.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { engine.Frame(); }  // the clock's first frame has no delta

    void Frame(double step = 0.125) {
        clock.Advance(step);
        engine.Frame();
    }
    void Run(double seconds, double step = 1.0 / 64) {
        const int frames = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < frames; ++i) Frame(step);
    }
    double Now() const { return clock.RealtimeSinceStartup(); }
    // Appends `what` to the log when called.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::SceneObject& object = engine.CreateObject("Mover");
    pk::Transform& tf = object.GetTransform();
    std::vector<std::string> log;
};

inline void ExpectNear(pk::Vector3 actual, pk::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
