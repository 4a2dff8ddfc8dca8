/*
 * Checks how a sequence lays out tweens, intervals, callbacks and other sequences on one timeline,
 * and how it plays them. Layout comes first, through append, join and insert calls; frames then
 * move the sequence's clock, which drives whatever it holds. The tests compare logged names, times
 * or positions with the timeline. They cover easing, loops and nesting, and the last one checks
 * which additions are refused, and that nothing can be added after the start.
 */
#include "TweenFixture.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <utility>

using pk::Ease;
using pk::Sequence;
using pk::Vector3;
using Lines = std::vector<std::string>;

namespace {
// The parameter is the frame step in seconds. Entries go to `timed` instead of the fixture's log
// because the time is needed beside each name.
class SequenceOrderTest : public TweenFixture, public ::testing::WithParamInterface<double> {
protected:
    // Logs "name@time" so that order and timing can both be checked.
    std::function<void()> At(std::string name) {
        return [this, name] { timed.emplace_back(name, Now() - start); };
    }
    pk::Tween Part(float duration, std::string name) {
        return tweens.Count(0.0f, 1.0f, duration, nullptr).OnComplete(At(std::move(name)));
    }
    Lines Names() const {
        Lines out;
        for (const auto& [name, at] : timed) out.push_back(name);
        return out;
    }
    // Read while the members are being set up, after the base fixture has run its first frame, so
    // the recorded times count from the creation of the test's sequence.
    double start = Now();
    std::vector<std::pair<std::string, double>> timed;
};

// Fine frames, and one frame that jumps over the whole sequence: same order.
INSTANTIATE_TEST_SUITE_P(Steps, SequenceOrderTest, ::testing::Values(1.0 / 64, 4.0), [](const auto& info) {
    return std::string(info.param < 1 ? "fine_frames" : "one_frame_over_the_whole_sequence");
});

// The inserted items lie inside the appended ones and leave the length at 1 s. C and the sequence
// both end at 1, and what is held reports before its holder.
TEST_P(SequenceOrderTest, append_join_insert_interval_and_callbacks_keep_timeline_order) {
    Sequence s = tweens.NewSequence();
    s.Append(Part(0.5f, "A"))        // 0 .. 0.5
        .Join(Part(0.25f, "B"))      // 0 .. 0.25
        .AppendInterval(0.25f)       // to 0.75
        .AppendCallback(At("cb@0.75"))
        .Append(Part(0.25f, "C"))    // 0.75 .. 1
        .Insert(0.125f, Part(0.0625f, "D"))  // 0.125 .. 0.1875
        .InsertCallback(0.625f, At("cb@0.625"))
        .InsertCallback(0, At("cb@0"))
        .OnComplete(At("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);

    // With the 4 s step this is a single frame, so the whole order has to come from the timeline
    // and not from which frame reached an item.
    Run(4, GetParam());
    EXPECT_EQ(Names(), (Lines{"cb@0", "D", "B", "A", "cb@0.625", "cb@0.75", "C", "sequence"}));
    // In the coarse run all entries share one timestamp, so times are checked with fine frames
    // alone.
    if (GetParam() < 1) {
        // An item fires in the frame that reaches it, so it can be late but not early. The check
        // accepts anything from the exact time up to two frames after it, e.g. 0.5 to 0.53125 for
        // A.
        const double expected[] = {0, 0.1875, 0.25, 0.5, 0.625, 0.75, 1, 1};
        for (std::size_t i = 0; i < timed.size(); ++i)
            EXPECT_NEAR(timed[i].second, expected[i] + GetParam(), GetParam() + 1e-9) << timed[i].first;
    }
}
} // namespace

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, ease_on_the_whole_sequence_warps_its_timeline) {
    // Cubic ease-in on 0.5 s: position 0.01 is reached when (t / 0.5)^3 * 0.5 = 0.01.
    double firedAt = -1;
    Sequence s = tweens.NewSequence();
    // The empty callback at 0.5 does nothing but stretch the sequence to 0.5 s, the length over
    // which the ease is spread.
    s.InsertCallback(0.01f, [&] { firedAt = Now(); }).InsertCallback(0.5f, nullptr).SetEase(Ease::InCubic);
    const double start = Now();
    Run(0.5, 1.0 / 1024);
    EXPECT_NEAR(firedAt - start, 0.136, 0.002);
    // The exact time is about 0.1357 s, and the callback may be late by at most one frame of
    // 1/1024 s.
    EXPECT_NEAR(firedAt - start, 0.5 * std::cbrt(0.02), 1.0 / 1024);
}

TEST_F(SequenceTest, runs_linear_unless_eased) {
    float value = 0;
    Sequence s = tweens.NewSequence();
    s.Append(tweens.Count(0.0f, 1.0f, 1, [&](float v) { value = v; }).SetEase(Ease::Linear));
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(SequenceTest, nested_tweens_read_their_start_when_reached) {
    Sequence s = tweens.NewSequence();
    s.Append(tweens.LocalMove(tf, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.LocalMove(tf, {1, 1, 0}, 0.5f).SetEase(Ease::Linear));
    // One frame crosses the joint at 0.5 s. The first move has to land on x = 1 before the second
    // reads its start; had the second read it at creation, x would be 0.5 here.
    Frame(0.75);
    ExpectNear(tf.LocalPosition(), {1, 0.5f, 0});
    Frame(0.25);
    ExpectNear(tf.LocalPosition(), {1, 1, 0});
}

TEST_F(SequenceTest, restart_loops_rewind_and_yoyo_loops_play_back) {
    auto& other = engine.CreateObject("Other");
    auto build = [&](pk::Transform& t, pk::LoopType type) {
        Sequence s = tweens.NewSequence();
        s.Append(tweens.LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
            .Append(tweens.LocalMove(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear))
            .InsertCallback(0.25f, Note(type == pk::LoopType::Yoyo ? "yoyo cb" : "restart cb"))
            .SetLoops(3, type);
        return s;
    };
    build(tf, pk::LoopType::Restart);
    build(other.GetTransform(), pk::LoopType::Yoyo);
    // Each pass lasts 1 s, so both are 0.25 s into the second one. The yoyo stands at 0.75 on the
    // timeline, halfway through its second move.
    Run(1.25);
    ExpectNear(tf.LocalPosition(), {0.5f, 0, 0});                 // second pass, from the start again
    ExpectNear(other.GetTransform().LocalPosition(), {1, 0.5f, 0});  // second pass, backwards
    Run(2);
    ExpectNear(tf.LocalPosition(), {1, 1, 0});
    ExpectNear(other.GetTransform().LocalPosition(), {1, 1, 0});
    // Callbacks fire on forward passes only.
    EXPECT_EQ(std::count(log.begin(), log.end(), "restart cb"), 3);
    // Of the three yoyo passes the first and the third run forwards, hence 2.
    EXPECT_EQ(std::count(log.begin(), log.end(), "yoyo cb"), 2);
}

TEST_F(SequenceTest, nested_sequence_runs_inside_its_parent) {
    Sequence inner = tweens.NewSequence();
    inner.AppendInterval(0.25f).AppendCallback(Note("inner")).OnComplete(Note("inner done"));
    Sequence outer = tweens.NewSequence();
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer")).OnComplete(Note("outer done"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    // The inner sequence is 0.125 s in at this point. Were it still running on its own clock, its
    // callback at 0.25 would already be in the log.
    Run(0.625);
    EXPECT_TRUE(log.empty());
    Run(0.125);
    EXPECT_EQ(log, (Lines{"inner", "inner done", "outer", "outer done"}));
}

TEST_F(SequenceTest, empty_sequence_completes_on_the_next_update) {
    tweens.NewSequence().OnComplete(Note("done"));
    Frame();
    EXPECT_EQ(log, (Lines{"done"}));
    EXPECT_EQ(tweens.SequenceCount(), 0u);
}

TEST_F(SequenceTest, layout_is_fixed_once_running_and_bad_additions_are_refused) {
    pk::Log::Capture capture;
    Sequence s = tweens.NewSequence();
    s.AppendInterval(2);
    auto started = tweens.Count(0.0f, 1.0f, 1, nullptr);
    Frame();
    s.AppendInterval(1);
    EXPECT_TRUE(capture.Contains("has started", pk::LogLevel::Error));
    EXPECT_EQ(s.Duration(), 2);

    Sequence fresh = tweens.NewSequence();
    // Drops the earlier error, so that the next check can be met only by a new message.
    capture.Clear();
    fresh.Append(started);
    EXPECT_TRUE(capture.Contains("the tween has started", pk::LogLevel::Error));
    fresh.Append(fresh);
    EXPECT_TRUE(capture.Contains("cannot hold itself", pk::LogLevel::Error));

    auto endless = tweens.Count(0.0f, 1.0f, 0.5f, nullptr).SetLoops(-1);
    fresh.Append(endless);
    EXPECT_TRUE(capture.Contains("endless", pk::LogLevel::Error));
    // The endless tween is taken in with an error and counts as a single pass of 0.5 s. The two
    // refused additions before it added nothing.
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.5f);
    Sequence other = tweens.NewSequence();
    capture.Clear();
    other.Append(endless);
    EXPECT_TRUE(capture.Contains("already nested", pk::LogLevel::Error));
    // A nested tween belongs to its sequence: killing it through its own handle gives a warning
    // and leaves it alive.
    endless.Kill();
    EXPECT_TRUE(capture.Contains("nested", pk::LogLevel::Warning));
    EXPECT_TRUE(endless.IsActive());
}
