/*
 * Checks what a looping tween writes, how often it reports a finished loop and where it stops. A
 * table test runs restart and yoyo loops with fixed counts; the endless cases check forced
 * completion and the delay. All of them use linear ease, so a value tells directly how far the
 * current loop has come.
 */
#include "TweenFixture.h"

using pk::LoopType;

namespace {
struct LoopCase {
    int loops;
    LoopType type;
    float at1_25;  // value 1.25 s in
    float atEnd;
    int stepCompletes;
};
std::string CaseName(const LoopCase& c) {
    return (c.type == LoopType::Yoyo ? "yoyo_" : "restart_") + std::to_string(c.loops) + "_loops";
}
void PrintTo(const LoopCase& c, std::ostream* os) { *os << CaseName(c); }

class LoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

INSTANTIATE_TEST_SUITE_P(Types, LoopTest,
                         ::testing::Values(LoopCase{2, LoopType::Restart, 2.5f, 10, 2},
                                           LoopCase{2, LoopType::Yoyo, 7.5f, 0, 2},
                                           LoopCase{3, LoopType::Yoyo, 7.5f, 10, 3},
                                           LoopCase{3, LoopType::Restart, 2.5f, 10, 3}),
                         [](const auto& info) { return CaseName(info.param); });

TEST_P(LoopTest, values_through_the_loops_and_at_the_end) {
    const auto& c = GetParam();
    float value = -1;
    int steps = 0, completes = 0;
    tweens.Count(0.0f, 10.0f, 1, [&](float v) { value = v; })
        .SetEase(pk::Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Frame(1.25);
    EXPECT_FLOAT_EQ(value, c.at1_25);
    // Runs past the end on purpose, by 1.25 s, so that an extra step or a second completion would
    // show in the counts.
    Run(c.loops);
    EXPECT_FLOAT_EQ(value, c.atEnd);
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, 1);
}
} // namespace

class EndlessLoopTest : public TweenFixture {};

TEST_F(EndlessLoopTest, runs_on_until_completed_which_ends_the_current_loop) {
    float value = 0;
    int steps = 0;
    auto t = tweens.Count(0.0f, 10.0f, 1, [&](float v) { value = v; })
                 .SetEase(pk::Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete(Note("complete"));
    Run(9.5);
    EXPECT_TRUE(t.IsPlaying());
    // Nine loops are finished and the tenth is half done. Completing it by hand adds the tenth
    // step and fires complete once, even though the loop count is endless.
    EXPECT_EQ(steps, 9);
    EXPECT_FLOAT_EQ(value, 5);
    t.Complete();  // the tenth loop runs backwards: it ends at the start
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(EndlessLoopTest, delay_runs_before_the_first_loop_only) {
    float value = 0;
    tweens.Count(0.0f, 1.0f, 1, [&](float v) { value = v; }).SetEase(pk::Ease::Linear).SetDelay(0.5f).SetLoops(-1);
    Frame(1.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // One second more is exactly one loop, so the value is the same again. If the delay ran before
    // the second loop too, it would be 0.25 here.
    Frame(1);
    EXPECT_FLOAT_EQ(value, 0.75f);
}
