#pragma once

#include "platform/engine/Random.h"
#include "tests/platform/ui/UiFixture.h"
#include "platform/tween/TweenManager.h"

#include <memory>

// Every draw at the bottom of its range, so flight times and control points are known.
class LowestRandom final : public pk::RandomSource {
public:
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float) override { return minInclusive; }
};

// The UI on a headless engine with tweens, driven in steps of 1/100 s.
class EffectsFixture : public UiFixture {
protected:
    EffectsFixture() {
        pk::Random::SetEngine(std::make_unique<LowestRandom>());
        Frame();
    }
    ~EffectsFixture() override { pk::Random::SetEngine(nullptr); }

    // Frames of 1/100 s until `seconds` have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 100 + 0.5);
        for (int i = 0; i < frames; ++i) Frame(0.01);
    }

    pk::TweenManager tweens{engine};
};
