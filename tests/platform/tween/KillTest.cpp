/*
 * Checks how tweens end, pause and restart, and which callbacks fire on the way and in what order.
 * The tests build tweens through the fixture's manager and step the virtual clock frame by frame.
 * Many then compare the shared log, filled by the Note callbacks, with an exact list of lines. One
 * parameterised test kills a single tween among bystanders in four ways; the others cover loops,
 * sequences, callbacks that act on tweens, stale handles and capacity growth. Where a test has
 * phases, clearing the log makes the next list hold new calls alone.
 */
#include "TweenFixture.h"

#include "platform/engine/Log.h"

using pk::Ease;
using Lines = std::vector<std::string>;

namespace {
struct KillCase {
    bool byId;
    bool complete;
    float value;  // of the killed tween afterwards
    Lines calls;
};
// Serves both as the test name and as the printed parameter. The result keeps to letters and
// underscores because gtest allows no other punctuation in a parameterised name.
std::string CaseName(const KillCase& c) {
    return std::string(c.byId ? "by_id" : "by_target") + (c.complete ? "_completing" : "_not_completing");
}
void PrintTo(const KillCase& c, std::ostream* os) { *os << CaseName(c); }

class KillTest : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

// The kill comes 0.25 s into a linear 0 to 1 run of 1 s, so a plain kill leaves 0.25 behind. A
// completing kill first writes the end value 1 and fires the ordinary ending callbacks, with kill
// last.
INSTANTIATE_TEST_SUITE_P(Ways, KillTest,
                         ::testing::Values(KillCase{false, false, 0.25f, {"kill"}},
                                           KillCase{false, true, 1, {"update", "step", "complete", "kill"}},
                                           KillCase{true, false, 0.25f, {"kill"}},
                                           KillCase{true, true, 1, {"update", "step", "complete", "kill"}}),
                         [](const auto& info) { return CaseName(info.param); });

TEST_P(KillTest, by_target_or_id_with_or_without_completing) {
    const auto& c = GetParam();
    auto& owner = object.AddComponent<FakeGraphic>();
    float value = 0, bystander = 0;
    auto killed = tweens.Count(0.0f, 1.0f, 1, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetTarget(owner)
                      .SetId("fill")
                      .OnUpdate(Note("update"))
                      .OnStepComplete(Note("step"))
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
    // Same object, other targets; other id.
    tweens.Count(0.0f, 1.0f, 1, [&](float v) { bystander = v; }).SetEase(Ease::Linear).SetTarget(object).SetId("x");
    // The transform belongs to the same object as the killed tween's target, yet it counts as a
    // target of its own.
    tweens.Count(0.0f, 1.0f, 1, nullptr).SetTarget(tf).SetId("y");
    Frame(0.25);
    // The frame above has already logged an update; without this the expected lists would have to
    // include it.
    log.clear();

    // The returned count is the number of tweens killed: 1 shows that neither bystander was
    // matched.
    const int n = c.byId ? tweens.Kill("fill", c.complete) : tweens.Kill(owner, c.complete);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(log, c.calls);
    EXPECT_FALSE(killed.IsActive());
    // A further frame proves both sides: the bystander moves on from 0.25 to 0.5, while the dead
    // tween writes nothing more.
    Frame(0.25);
    EXPECT_FLOAT_EQ(bystander, 0.5f);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_TRUE(tweens.IsTweening(object));
    EXPECT_TRUE(tweens.IsTweening(tf));
    EXPECT_TRUE(tweens.IsTweening("y"));
}
} // namespace

class TweenLifeTest : public TweenFixture {};

// The first frame ends exactly on the loop boundary at 1 s, where step comes before that frame's
// update. On the last loop the update comes first, and then step, complete and kill close the
// tween.
TEST_F(TweenLifeTest, callback_order_through_loops_to_the_end) {
    tweens.Count(0.0f, 1.0f, 1, nullptr)
        .SetLoops(2)
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Frame(1);
    EXPECT_EQ(log, (Lines{"step", "update"}));
    log.clear();
    Frame(1);
    EXPECT_EQ(log, (Lines{"update", "step", "complete", "kill"}));
}

// At 0.5 s the second tween has not been reached, but it is counted and gets its kill callback all
// the same. No complete line may appear, since a plain kill does not finish anything.
TEST_F(TweenLifeTest, killing_a_sequence_kills_what_it_holds_first) {
    auto s = tweens.NewSequence().OnKill(Note("sequence"));
    s.Append(tweens.Count(0.0f, 1.0f, 1, nullptr).OnKill(Note("a")).OnComplete(Note("a complete")))
        .Append(tweens.Count(0.0f, 1.0f, 1, nullptr).OnKill(Note("b")).OnComplete(Note("b complete")));
    Frame(0.5);
    EXPECT_EQ(tweens.TweenCount(), 2u);
    s.Kill();
    EXPECT_EQ(log, (Lines{"a", "b", "sequence"}));
    EXPECT_EQ(tweens.TweenCount(), 0u);
    EXPECT_EQ(tweens.SequenceCount(), 0u);
}

TEST_F(TweenLifeTest, kill_by_target_leaves_tweens_nested_in_a_sequence_to_it) {
    auto s = tweens.NewSequence();
    s.Append(tweens.LocalMove(tf, {1, 0, 0}, 0.5f));
    // A nested tween is not matched by target, so the count is 0 and the move still reaches its
    // end under the sequence's clock.
    EXPECT_EQ(tweens.Kill(tf), 0);
    Frame(0.5);
    ExpectNear(tf.LocalPosition(), {1, 0, 0});
}

TEST_F(TweenLifeTest, a_callback_may_kill_others_and_complete_itself) {
    auto victim = tweens.Count(0.0f, 1.0f, 1, nullptr).SetId("victim").OnComplete(Note("victim complete")).OnKill(Note("victim kill"));
    // Declared ahead of the tween so that the callback can capture the handle by reference; it is
    // assigned before the first frame runs the callback.
    pk::Tween self;
    self = tweens.Count(0.0f, 1.0f, 1, nullptr)
               .OnUpdate([&] {
                   tweens.Kill("victim");
                   self.Complete();  // its own clock is running: done right after
                   log.push_back("update");
               })
               .OnComplete(Note("self complete"));
    Frame(0.125);
    // The first update kills the victim and asks for completion, which waits until the callback
    // returns. Completing then writes the end value and runs the update callback once more. By
    // then the victim is gone, so it logs no second kill.
    EXPECT_EQ(log, (Lines{"victim kill", "update", "update", "self complete"}));
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenLifeTest, tweens_made_in_a_callback_start_next_frame) {
    pk::Tween later;
    // A tween of zero length completes in the first frame, so its callback creates the new tween
    // while the manager is in the middle of an update.
    tweens.Count(0, 0, 0, nullptr).OnComplete([&] { later = tweens.Count(0.0f, 1.0f, 1, nullptr); });
    Frame(0.25);
    EXPECT_TRUE(later.IsActive());
    EXPECT_EQ(later.Elapsed(), 0);
    Frame(0.25);
    EXPECT_EQ(later.Elapsed(), 0.25f);
}

TEST_F(TweenLifeTest, pause_play_and_restart) {
    float value = 0;
    auto t = tweens.Count(0.0f, 1.0f, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.25f);
    // The delay takes 0.25 s of this frame and the remaining 0.25 s goes to the tween, hence the
    // value 0.25.
    Frame(0.5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Pause();
    Frame(0.5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t.Restart();  // back to the start at once, then the delay again
    EXPECT_FLOAT_EQ(value, 0);
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0);
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenLifeTest, without_auto_kill_a_finished_tween_stays_until_killed_and_can_replay) {
    float value = 0;
    auto t = tweens.Count(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetAutoKill(false).SetTarget(tf).OnComplete(Note("complete"));
    Frame(0.5);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // IsTweening reports running tweens: a finished one that is kept alive does not count, though
    // Kill by target below still finds it and returns 1.
    EXPECT_FALSE(tweens.IsTweening(tf));
    t.Play();  // complete stays complete
    Frame(0.25);
    EXPECT_EQ(log, (Lines{"complete"}));
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    Frame(0.5);
    EXPECT_EQ(log, (Lines{"complete", "complete"}));
    EXPECT_EQ(tweens.Kill(tf), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifeTest, handles_of_finished_tweens_are_inert) {
    auto t = tweens.Count(0.0f, 1.0f, 0.125f, nullptr).OnKill(Note("kill"));
    Frame(0.125);
    EXPECT_EQ(log, (Lines{"kill"}));
    // A new tween may take the freed slot; the old handle never reaches it.
    auto fresh = tweens.Count(0.0f, 1.0f, 1, nullptr);
    t.Kill();
    t.Restart();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t == fresh);
    // A handle whose tween is gone reads 0 and ignores calls, and so does one that was default
    // constructed.
    EXPECT_EQ(t.Duration(), 0);
    pk::Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenLifeTest, capacity_grows_with_a_warning) {
    pk::Log::Capture capture;
    tweens.SetCapacity(2, 1);
    int done = 0;
    for (int i = 0; i < 3; ++i) tweens.Count(0.0f, 1.0f, 0.25f, nullptr).OnComplete([&] { ++done; });
    EXPECT_TRUE(capture.Contains("tween capacity exceeded: 3 tweens", pk::LogLevel::Warning));
    // The third tween doubles the room from 2 to 4. Growing happens while two tweens are live, and
    // the count of three completions at the end shows that none was lost.
    EXPECT_EQ(tweens.TweenCapacity(), 4u);
    tweens.NewSequence();
    EXPECT_FALSE(capture.Contains("sequences", pk::LogLevel::Warning));
    tweens.NewSequence();
    EXPECT_TRUE(capture.Contains("2 sequences", pk::LogLevel::Warning));
    EXPECT_EQ(tweens.SequenceCapacity(), 2u);
    Frame(0.25);
    EXPECT_EQ(done, 3);
}
