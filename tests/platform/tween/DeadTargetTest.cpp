/*
 * Checks that tweens end silently when the object they act on is destroyed: no more writes, no
 * complete or kill callbacks, and nothing left in the counts. Callbacks made by Note add their
 * text to the shared log, so a test destroys a target, runs frames and compares the log with what
 * may still have been called. Destruction is tried between frames, deferred, from inside a
 * callback and for parts of sequences.
 */
#include "TweenFixture.h"

using pk::Ease;
using Lines = std::vector<std::string>;

// Run under ASan: a write into a freed object fails the run.
class DeadTargetTest : public TweenFixture {
protected:
    void Watch(pk::Tween t) {
        t.OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
        held.push_back(t);
    }
    // Handles are kept so that a test can still ask whether a tween is active after its target is
    // gone.
    std::vector<pk::TweenHandle> held;
};

TEST_F(DeadTargetTest, transform_and_fade_tweens_stop_without_writing_or_calling_back) {
    auto& graphic = object.AddComponent<FakeGraphic>();
    Watch(tweens.LocalMove(tf, {1, 0, 0}, 1));
    Watch(tweens.LocalRotateBy(tf, 90, 1).SetLoops(-1));
    Watch(tweens.Fade(graphic, 0, 1));
    Frame(0.25);
    // The first frame has logged its updates; from here on any entry is a call made after the
    // destruction.
    log.clear();
    pk::DestroyImmediate(object);
    Frame(0.25);
    Frame(0.25);
    EXPECT_TRUE(log.empty());
    for (const auto& h : held) EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.TweenCount(), 0u);
}

TEST_F(DeadTargetTest, a_deferred_destroy_stops_them_once_the_object_is_freed) {
    int writes = 0;
    // A plain counter writes to no object by itself; SetTarget is what ties its life to this one.
    tweens.Count(0.0f, 1.0f, 1, [&](float) { ++writes; }).SetTarget(object).OnKill(Note("kill"));
    pk::Destroy(object);
    Frame(0.25);  // tweens run before the deferred destroys: one last write
    Frame(0.25);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.TweenCount(), 0u);
}

TEST_F(DeadTargetTest, target_destroyed_by_its_own_callback_stops_at_once) {
    auto& graphic = object.AddComponent<FakeGraphic>();
    tweens.Fade(graphic, 0, 1).SetLoops(3).OnStepComplete([&] {
        log.push_back("step");
        pk::DestroyImmediate(object);
    }).OnComplete(Note("complete")).OnKill(Note("kill"));
    // Without the destruction, four seconds would cover all three loops and give three steps and a
    // completion. Just the first step may be logged.
    Frame(4);  // crosses every loop in one update
    EXPECT_EQ(log, (Lines{"step"}));
    EXPECT_EQ(tweens.TweenCount(), 0u);
}

TEST_F(DeadTargetTest, sequence_with_a_dead_target_stops_and_one_with_a_dead_part_goes_on) {
    auto& part = engine.CreateObject("Part");
    auto& owner = engine.CreateObject("Owner").AddComponent<FakeGraphic>();
    // The bound sequence moves tf, which stays alive, so it can only be stopped by its own target.
    // The free one loses its part, whose completion is never logged, yet its later callback and
    // its end still run.
    auto bound = tweens.NewSequence().SetTarget(owner).OnComplete(Note("bound complete")).OnKill(Note("bound kill"));
    bound.Append(tweens.LocalMove(tf, {1, 0, 0}, 1)).AppendCallback(Note("bound callback"));
    auto free = tweens.NewSequence().OnComplete(Note("free complete"));
    free.Append(tweens.LocalMove(part.GetTransform(), {1, 0, 0}, 1).OnComplete(Note("part complete")))
        .AppendCallback(Note("free callback"));
    Frame(0.25);
    pk::DestroyImmediate(owner.Owner());
    pk::DestroyImmediate(part);
    Run(2);
    EXPECT_EQ(log, (Lines{"free callback", "free complete"}));
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(tweens.TweenCount(), 0u);
    EXPECT_EQ(tweens.SequenceCount(), 0u);
}

TEST_F(DeadTargetTest, killing_by_a_dead_target_drops_silently) {
    auto& graphic = object.AddComponent<FakeGraphic>();
    tweens.Fade(graphic, 0, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    pk::ObjectId id = graphic.Id();
    // Taken while the graphic is alive, since the reference must not be used after the
    // destruction.
    pk::TweenTarget target = graphic;
    pk::DestroyImmediate(object);
    // No frame has run since the destruction, so the tween is still found and counted. Even with
    // true, which asks for completion, neither callback may run.
    EXPECT_EQ(tweens.Kill(target, true), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pk::EngineObject::Lookup(id), nullptr);
}
