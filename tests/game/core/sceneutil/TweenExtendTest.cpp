/*
 * Runs the TweenExtend counters, delays and fades on a manual clock, so the values after a given
 * frame are known in advance. TweenFixture supplies the engine and steps it with Run; the tweens
 * advance inside those frames. The counter tests read the texts a label recorded or the values a
 * callback received, and the delay tests count callbacks. Two rules recur: a tween bound to a
 * component ends with it, and an unbound one runs on.
 */
#include "TweenFixture.h"

#include "game/core/util/SceneExtend.h"
#include "game/core/util/TweenExtend.h"

#include <stdexcept>

using Texts = std::vector<std::string>;

namespace {

class CountTweenTest : public TweenFixture {
protected:
    Label& label = engine.CreateObject("Label").AddComponent<Label>();
};

TEST_F(CountTweenTest, label_gets_each_number_once_in_order) {
    struct Case {
        int start, end;
        Texts writes;
    };
    // At 1/60 s a frame, 0.3 s is 18 frames, about six for each step of one, so no number is
    // skipped and the repeats in between must be filtered out. Equal ends still give one write.
    const Case cases[] = {
        {5, 5, {"5"}},
        {0, 3, {"0", "1", "2", "3"}},
        {3, 0, {"3", "2", "1", "0"}},
    };
    for (const auto& c : cases) {
        label.writes.clear();
        TweenExtend::CountTween(label, c.start, c.end, 0.3f);
        Run(0.5);
        EXPECT_EQ(label.writes, c.writes) << c.start << " -> " << c.end;
    }
}

TEST_F(CountTweenTest, fast_counter_skips_numbers_but_never_repeats_one) {
    // A hundred numbers in 18 frames means jumps of five or six, so the test asks for strictly
    // rising values and the exact end, not for every number.
    TweenExtend::CountTween(label, 0, 100, 0.3f);
    Run(0.5);
    ASSERT_FALSE(label.writes.empty());
    EXPECT_EQ(label.writes.back(), "100");
    for (std::size_t i = 1; i < label.writes.size(); ++i)
        EXPECT_LT(std::stoi(label.writes[i - 1]), std::stoi(label.writes[i]));
}

TEST_F(CountTweenTest, label_counter_runs_linear_and_formats) {
    TweenExtend::CountTween(label, 0, 100, 1.0f, [](int v) { return std::to_string(v) + "%"; });
    Run(0.5, 0.25);
    EXPECT_EQ(label.writes, (Texts{"25%", "50%"}));
    Run(1.0, 0.25);
    EXPECT_EQ(label.writes.back(), "100%");
    EXPECT_THROW(TweenExtend::CountTween(label, 0, 1, 1.0f, std::function<std::string(int)>{}), std::invalid_argument);
}

TEST_F(CountTweenTest, float_counters_report_every_update_in_plain_text) {
    // Quarter steps are exact in binary, so the texts can be compared exactly.
    TweenExtend::CountTween(label, 0.0f, 1.0f, 1.0f);
    Run(1.0, 0.25);
    EXPECT_EQ(label.writes, (Texts{"0.25", "0.5", "0.75", "1"}));

    std::vector<float> values;
    TweenExtend::CountTween(label, 2.0f, 2.0f, 0.5f, [&](float v) { values.push_back(v); });
    Run(0.5, 0.25);
    EXPECT_EQ(values, (std::vector<float>{2, 2}));  // no change filter
    EXPECT_EQ(TweenExtend::InvariantText(-1.5f), "-1.5");

    // Large and small values stay plain decimal.
    for (const auto& [value, text] : {std::pair{100000.0f, "100000"}, std::pair{0.0001f, "0.0001"}}) {
        label.writes.clear();
        TweenExtend::CountTween(label, value, value, 0.5f);
        // One frame of 0.5 s covers the whole tween, hence a single write.
        Run(0.5, 0.5);
        EXPECT_EQ(label.writes, (Texts{text}));
    }
    EXPECT_EQ(TweenExtend::InvariantText(12345678.0f), "12345678");
}

TEST_F(CountTweenTest, counter_bound_to_a_target_stops_with_it) {
    std::vector<int> seen;
    pk::Tween tween = TweenExtend::CountTween(label, 0, 10, 1.0f, [&](int v) { seen.push_back(v); });
    Run(0.5, 0.25);
    pk::DestroyImmediate(label.Owner());
    Run(1.0, 0.25);
    // A quarter of the way from 0 to 10 is 2.5, reported as 3, and half is 5. The label is
    // destroyed before 7.5 is reached, so no later value appears.
    EXPECT_EQ(seen, (std::vector<int>{3, 5}));
    EXPECT_FALSE(tween.IsActive());

    // Free counters keep going; a missing callback is simply skipped.
    std::vector<int> free;
    TweenExtend::CountTween(0, 2, 0.5f, [&](int v) { free.push_back(v); });
    TweenExtend::CountTween(0, 2, 0.5f, std::function<void(int)>{});
    TweenExtend::CountTween(0.0f, 2.0f, 0.5f, std::function<void(float)>{});
    Run(0.5, 0.25);
    EXPECT_EQ(free, (std::vector<int>{1, 2}));
}

class DelayCallTest : public TweenFixture {
protected:
    Label& owner = engine.CreateObject("Owner").AddComponent<Label>();
    int calls = 0;
};

TEST_F(DelayCallTest, fires_once_after_the_delay_in_scaled_time) {
    TweenExtend::DelayCall(owner, 0.5f, [&] { ++calls; });
    TweenExtend::DelayCall(0.5f, [&] { ++calls; });
    Run(0.25, 0.25);
    EXPECT_EQ(calls, 0);
    Run(0.25, 0.25);
    EXPECT_EQ(calls, 2);
    Run(1.0, 0.25);
    EXPECT_EQ(calls, 2);

    // At half speed, 0.75 s of clock time is 0.375 s to the tween, still short of 0.5; it takes
    // the full second to fire.
    clock.SetTimeScale(0.5f);
    TweenExtend::DelayCall(0.5f, [&] { ++calls; });
    Run(0.75, 0.25);
    EXPECT_EQ(calls, 2);
    Run(0.25, 0.25);
    EXPECT_EQ(calls, 3);
}

TEST_F(DelayCallTest, is_cancelled_with_its_target) {
    struct Case {
        const char* how;
        std::function<void(Label&)> cancel;
    };
    const Case cases[] = {
        {"kill the target's tweens", [this](Label& l) { tweens.Kill(l); }},
        {"DestroySelf", [](Label& l) { SceneExtend::DestroySelf(l); }},
        {"destroy its object", [](Label& l) { pk::Destroy(l.Owner()); }},
    };
    for (const auto& c : cases) {
        Label& target = engine.CreateObject("Target").AddComponent<Label>();
        int fired = 0, freeFired = 0;
        // Due two frames after the cancel: a destroyed object lives to the end of its frame.
        TweenExtend::DelayCall(target, 0.75f, [&] { ++fired; });
        // Same delay without a target: it must still fire, which shows that the cancel reached
        // just the bound call and that enough time passed.
        TweenExtend::DelayCall(0.75f, [&] { ++freeFired; });
        Run(0.25, 0.25);
        c.cancel(target);
        Run(1.0, 0.25);
        EXPECT_EQ(fired, 0) << c.how;
        EXPECT_EQ(freeFired, 1) << c.how;
    }
}

TEST_F(DelayCallTest, bare_delay_leaves_the_callbacks_to_the_caller) {
    pk::Tween wait = TweenExtend::Delay(0.5f);
    wait.OnComplete([&] { ++calls; });
    TweenExtend::DelayCall(0.25f, nullptr);  // nothing to call: a plain wait
    Run(0.5, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(wait.IsActive());
}

TEST_F(DelayCallTest, graphic_fade_starts_from_the_given_alpha) {
    Mask& mask = engine.CreateObject("Mask").AddComponent<Mask>();
    pk::Tween fade = TweenExtend::GraphicFade(mask, 0, 0.8f, 0.3f);
    EXPECT_FLOAT_EQ(mask.alpha, 0);
    Run(0.15, 0.15);
    // Half way in time, an ease-out of 1 - (1 - 0.5)^2 = 0.75 gives 0.75 * 0.8 = 0.6; a linear
    // fade would be at 0.4.
    EXPECT_NEAR(mask.alpha, 0.6f, 1e-5);  // the library's default ease-out
    Run(0.15, 0.15);
    EXPECT_FLOAT_EQ(mask.alpha, 0.8f);
    EXPECT_FALSE(fade.IsActive());

    fade = TweenExtend::GraphicFade(mask, 1, 0, 0.3f);
    // The first fade has already ended, so the count of 1 is the new one alone.
    EXPECT_EQ(tweens.Kill(mask), 1);  // bound to the graphic
}

} // namespace
