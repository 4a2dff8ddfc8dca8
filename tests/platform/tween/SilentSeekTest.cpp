/*
 * Checks that callbacks inside sequences fire once per forward pass, however the frames fall. Each
 * test builds a sequence with Note callbacks, runs it over yoyo passes or a restart, and compares
 * the log or the number of equal lines in it. Every test runs with both fine and coarse frames,
 * and the expected results are the same for both.
 */
#include "TweenFixture.h"

#include <algorithm>

using pk::Ease;
using pk::LoopType;
using pk::Sequence;

namespace {

// Moving a clock backwards (a yoyo pass, a rewind) only writes values: no
// callback may fire on the way, and none may be lost for the next forward pass.
class SilentSeekTest : public TweenFixture, public ::testing::WithParamInterface<double> {
protected:
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

// The coarse step of 0.4375 s is longer than the 0.25 s parts, so one frame can jump over several
// events. It also divides 1.75 evenly, so a pass there ends exactly on a frame.
INSTANTIATE_TEST_SUITE_P(Steps, SilentSeekTest, ::testing::Values(1.0 / 64, 0.4375),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param < 0.1 ? std::string("fine_frames") : std::string("coarse_frames");
                         });

TEST_P(SilentSeekTest, yoyo_sequence_fires_a_looping_inner_sequence_on_its_forward_passes_only) {
    float value = 0;
    Sequence inner = tweens.NewSequence();
    inner.Append(tweens.Count(0.0f, 1.0f, 0.25f, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete(Note("part")))
        .AppendCallback(Note("callback"))
        .AppendInterval(0.25f)
        .SetLoops(3)
        .OnStepComplete(Note("inner step"))
        .OnComplete(Note("inner"));
    Sequence outer = tweens.NewSequence();
    outer.AppendInterval(0.25f).Append(inner).SetLoops(4, LoopType::Yoyo).OnComplete(Note("outer"));
    // One inner loop is 0.25 + 0.25 = 0.5 s; three of them after the 0.25 s interval make 1.75. A
    // forward pass therefore gives three parts, callbacks and steps, and one inner completion.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);

    Run(1.75 * 2, GetParam());  // forward, then backward
    EXPECT_EQ(Count("inner"), 1);
    EXPECT_EQ(Count("part"), 3);
    EXPECT_EQ(Count("callback"), 3);
    EXPECT_EQ(Count("inner step"), 3);
    // The backward pass brings the nested value back to its start, although it added nothing to
    // the counts above.
    EXPECT_FLOAT_EQ(value, 0);

    Run(1.75 * 2, GetParam());  // forward again, then backward to the end
    EXPECT_EQ(Count("inner"), 2);
    EXPECT_EQ(Count("part"), 6);
    EXPECT_EQ(Count("callback"), 6);
    EXPECT_EQ(Count("inner step"), 6);
    EXPECT_EQ(Count("outer"), 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST_P(SilentSeekTest, a_restarted_sequence_fires_what_stands_at_its_start_again) {
    Sequence s = tweens.NewSequence();
    s.AppendCallback(Note("at start"))
        .Append(tweens.Count(0.0f, 1.0f, 0, nullptr).OnComplete(Note("instant")))
        .Append(tweens.Count(0.0f, 1.0f, 0.5f, nullptr).OnComplete(Note("part")))
        .SetAutoKill(false)
        .OnComplete(Note("done"));
    // With the coarse step this rounds to two frames, 0.875 s, which still covers the 0.5 s
    // timeline.
    Run(1, GetParam());
    EXPECT_EQ(log, (std::vector<std::string>{"at start", "instant", "part", "done"}));
    log.clear();
    s.Restart();
    EXPECT_TRUE(log.empty()) << "a restart runs nothing by itself";
    Run(1, GetParam());
    EXPECT_EQ(log, (std::vector<std::string>{"at start", "instant", "part", "done"}));
}

TEST_P(SilentSeekTest, a_yoyo_pass_back_to_the_start_rearms_what_stands_there) {
    Sequence s = tweens.NewSequence();
    s.AppendCallback(Note("at start"))
        .Append(tweens.Count(0.0f, 1.0f, 0, nullptr).OnComplete(Note("instant")))
        .AppendInterval(0.4375f)
        .SetLoops(3, LoopType::Yoyo);
    // Forward, back, forward. In the coarse run each pass is one frame, so the second frame lands
    // exactly on 0, where the callback and the instant tween must become ready for the third.
    Run(0.4375 * 3, GetParam());
    EXPECT_EQ(Count("at start"), 2);
    EXPECT_EQ(Count("instant"), 2);
}

} // namespace
