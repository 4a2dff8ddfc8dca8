/*
 * Drives pooled scene objects through their life on a manually clocked engine: a pool makes a copy
 * from a registered template path, the copy goes back by hand or by timer, and the pool hands it
 * out again or destroys it. Destruction is deferred in the engine, so tests that check for freed
 * objects run a frame first and watch them through pk::Ref handles. PooledObject links a copy to
 * its pool through Pool() and to its queue through Key. The closing tests cover two simpler
 * queues, one for components and one for plain values.
 */
#include "game/core/patterns/PooledObject.h"
#include "game/core/patterns/QueuePool.h"
#include "game/core/patterns/QueuePoolComponent.h"
#include "game/core/patterns/SceneObjectPool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

class PoolTest : public ::testing::Test {
protected:
    // Member initialisers run before SetUp, so the pool already exists when these builders are
    // registered; it has to look a path up at Get, not at construction.
    void SetUp() override {
        engine.Templates().Register("Effects/Click", [](pk::SceneObject& root) {
            pk::Engine::Current().CreateObject("Glow", &root);
        });
        engine.Templates().Register("Effects/Hit", [](pk::SceneObject&) {});
        engine.Templates().Register("Effects/Carried", [](pk::SceneObject& root) {
            root.AddComponent<PooledObject>().Duration = 9;
        });
    }
    // The clock must advance before the engine runs, or the frame would see no new time. The
    // default of 0.25 is exact in binary, so four frames add up to exactly 1.0 and boundary tests
    // are free of rounding.
    void Frame(double seconds = 0.25) {
        clock.Advance(seconds);
        engine.Frame();
    }
    // Dereferences without a check, so the object must carry a PooledObject, as every copy from
    // the pool does.
    PooledObject& Info(pk::SceneObject* o) { return *o->GetComponent<PooledObject>(); }
    // Takes an object out, shows it and lets it go back after `duration`.
    PooledObject& Play(const char* path, float duration) {
        PooledObject& info = *pool->Get<PooledObject>(path);
        info.Owner().SetActive(true);
        // Has to be set for each use, because deactivating the object puts Method back to Manual.
        info.Method = PooledObject::RecycleMethod::Time;
        info.Duration = duration;
        return info;
    }

    // Declaration order matters: the engine is built on the clock and the pool on the engine, and
    // destruction runs the other way round.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    std::unique_ptr<SceneObjectPool> pool = std::make_unique<SceneObjectPool>(engine);
};

TEST_F(PoolTest, a_new_copy_is_inactive_and_knows_its_pool) {
    std::vector<pk::SceneObject*> made;
    pool->OnNewObjectInstantiated = [&](pk::SceneObject& o) { made.push_back(&o); };
    pk::SceneObject* o = pool->Get("Effects/Click");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Name(), "Click");
    EXPECT_NE(o->Find("Glow"), nullptr);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(Info(o).Pool(), pool.get());
    EXPECT_EQ(Info(o).Key, SceneObjectPool::TemplateId("Effects/Click"));
    EXPECT_EQ(made, std::vector<pk::SceneObject*>{o});

    // A template that brings its own PooledObject keeps that one.
    pk::SceneObject* carried = pool->Get("Effects/Carried");
    EXPECT_EQ(carried->ComponentCount(), 1u);
    EXPECT_EQ(Info(carried).Pool(), pool.get());
    // The builder's 9 survives, and together with the count of 1 it shows that the pool adopted
    // the component instead of adding a second one.
    EXPECT_FLOAT_EQ(Info(carried).Duration, 9);
}

TEST_F(PoolTest, template_identity_is_per_path_and_stable) {
    const int click = SceneObjectPool::TemplateId("Effects/Click");
    EXPECT_EQ(SceneObjectPool::TemplateId("Effects/Click"), click);
    EXPECT_NE(SceneObjectPool::TemplateId("Effects/Hit"), click);
}

// Get reuses a waiting object only if another one stays behind. Traced here: a waits alone, so c
// is made new; once b is back the queue is a, b, and the next Get takes a and leaves b.
TEST_F(PoolTest, one_object_always_stays_waiting) {
    pk::SceneObject* a = pool->Get("Effects/Click");
    pk::SceneObject* b = pool->Get("Effects/Click");
    Info(a).Recycle();
    // The queue holds one: a new copy.
    pk::SceneObject* c = pool->Get("Effects/Click");
    EXPECT_NE(c, a);
    Info(b).Recycle();
    // Two waiting: the older comes out.
    EXPECT_EQ(pool->Get("Effects/Click"), a);
    EXPECT_EQ(pool->Pool().at(Info(b).Key).size(), 1u);
    // Templates do not share queues.
    Info(c).Recycle();
    // Two Click objects, b and c, wait by now, enough for one to be reused, so a shared queue
    // would return one of them here.
    EXPECT_EQ(pool->Get("Effects/Hit")->Name(), "Hit");
}

TEST_F(PoolTest, recycled_object_is_reset_and_keeps_its_parent) {
    auto& board = engine.CreateObject("Board");
    pk::SceneObject* o = pool->Get("Effects/Click");
    o->SetParent(&board, false);
    o->SetActive(true);
    o->GetTransform().SetLocalPosition({3, 4, 5});
    o->GetTransform().SetLocalRotation(90);
    Info(o).Recycle();
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform().LocalPosition(), (pk::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(o->GetTransform().LocalRotation(), 0);
    // Because the parent is kept, a waiting object can be destroyed along with that parent while
    // it is still in the queue.
    EXPECT_EQ(o->Parent(), &board);
}

TEST_F(PoolTest, recycling_twice_does_not_hand_the_object_out_twice) {
    pk::SceneObject* a = pool->Get("Effects/Click");
    Info(a).Recycle();
    Info(a).Recycle();
    EXPECT_EQ(pool->Pool().at(Info(a).Key).size(), 1u);
    // Had the second Recycle queued a again, two entries would wait and this Get would hand out a
    // while another entry still pointed to it.
    EXPECT_NE(pool->Get("Effects/Click"), a);
}

TEST_F(PoolTest, timed_return_waits_until_the_duration_is_exceeded) {
    engine.Frame();  // the first frame has no time step
    PooledObject& info = Play("Effects/Click", 1.0f);
    const int key = info.Key;
    for (int i = 0; i < 4; ++i) Frame(0.25);  // exactly 1.0 s: still out
    EXPECT_TRUE(info.Owner().ActiveSelf());
    // The map has no entry for the key until the first object comes back; Get alone does not add
    // one.
    EXPECT_EQ(pool->Pool().count(key), 0u);
    // The count is now 1.25 s, the first value above 1.0.
    Frame(0.25);
    EXPECT_FALSE(info.Owner().ActiveSelf());
    EXPECT_EQ(pool->Pool().at(key).size(), 1u);
}

TEST_F(PoolTest, timed_return_follows_scaled_time_and_restarts_on_each_use) {
    engine.Frame();
    clock.SetTimeScale(0.5f);
    PooledObject& info = Play("Effects/Click", 0.5f);
    Frame(1.0);  // 0.5 s of game time
    EXPECT_TRUE(info.Owner().ActiveSelf());
    // At half speed this adds 0.125 s, so the count is 0.625 s and passes 0.5.
    Frame(0.25);
    EXPECT_FALSE(info.Owner().ActiveSelf());

    // Brought out again by hand: the old count does not carry over.
    info.Owner().SetActive(true);
    info.Method = PooledObject::RecycleMethod::Time;
    info.Duration = 0.5f;
    // A fresh count reaches exactly 0.5 s and the object stays out; with the earlier 0.625 s
    // carried over it would go back here.
    Frame(1.0);
    EXPECT_TRUE(info.Owner().ActiveSelf());
}

TEST_F(PoolTest, deactivating_by_hand_stops_the_timed_return) {
    engine.Frame();
    PooledObject& info = Play("Effects/Click", 0.5f);
    info.Owner().SetActive(false);
    EXPECT_EQ(info.Method, PooledObject::RecycleMethod::Manual);
    info.Owner().SetActive(true);
    // Two seconds pass, four times the duration, so a timer that was still running would have
    // fired.
    for (int i = 0; i < 8; ++i) Frame(0.25);
    EXPECT_TRUE(info.Owner().ActiveSelf());
}

TEST_F(PoolTest, without_a_pool_recycle_destroys) {
    auto& loose = engine.CreateObject("Loose");
    const pk::Ref<pk::SceneObject> ref(loose);
    loose.AddComponent<PooledObject>().Recycle();
    Frame();
    EXPECT_FALSE(ref);

    // A pool that is gone counts as none.
    pk::SceneObject* o = pool->Get("Effects/Click");
    const pk::Ref<pk::SceneObject> pooled(o);
    // The engine owns the copies, so o outlives the pool, and its PooledObject must report no pool
    // rather than a dangling one.
    pool.reset();
    EXPECT_EQ(Info(o).Pool(), nullptr);
    Info(o).Recycle();
    Frame();
    EXPECT_FALSE(pooled);
}

TEST_F(PoolTest, clear_destroys_what_waits_and_leaves_what_is_out) {
    pk::SceneObject* a = pool->Get("Effects/Click");
    pk::SceneObject* b = pool->Get("Effects/Hit");
    // Shares its template with a, which shows that Clear goes by what waits in the queue and not
    // by template.
    pk::SceneObject* out = pool->Get("Effects/Click");
    const pk::Ref<pk::SceneObject> ra(a), rb(b), rout(out);
    Info(a).Recycle();
    Info(b).Recycle();
    pool->Clear();
    EXPECT_TRUE(pool->Pool().empty());
    Frame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rout);
}

TEST_F(PoolTest, objects_destroyed_while_waiting_are_never_handed_out) {
    auto& scene = engine.CreateObject("SceneRoot");
    std::vector<pk::SceneObject*> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(pool->Get("Effects/Click"));
    objects[0]->SetParent(&scene);
    objects[1]->SetParent(&scene);
    for (auto* o : objects) Info(o).Recycle();
    // Destruction is deferred, so the next Get meets two queue entries that are doomed but not yet
    // freed. It must not count them as waiting, otherwise it would see three and hand one out.
    pk::Destroy(scene);  // the two older ones go with their scene

    pk::SceneObject* got = pool->Get("Effects/Click");  // one live waits: a new copy
    EXPECT_NE(got, objects[2]);
    EXPECT_EQ(got->Parent(), nullptr);
    Frame();
    // What remains is objects[2]; the two dead entries have left the queue.
    EXPECT_EQ(pool->Pool().at(Info(got).Key).size(), 1u);
}

TEST_F(PoolTest, unknown_template_gives_none_with_an_error) {
    pk::Log::Capture capture;
    EXPECT_EQ(pool->Get("Effects/Nope"), nullptr);
    EXPECT_EQ(pool->Get<PooledObject>("Effects/Nope"), nullptr);
    EXPECT_TRUE(capture.Contains("Effects/Nope", pk::LogLevel::Error));
}

class Popup : public pk::Component {};
class Popups : public QueuePoolComponent<Popup> {};

TEST_F(PoolTest, queue_component_hands_out_in_order_and_skips_the_destroyed) {
    auto& home = engine.CreateObject("Home");
    auto& queue = home.AddComponent<Popups>();
    auto& a = engine.CreateObject("A").AddComponent<Popup>();
    auto& b = engine.CreateObject("B").AddComponent<Popup>();
    auto& c = engine.CreateObject("C").AddComponent<Popup>();
    queue.Add(&a);
    // A null leaves no gap in the order: the calls below give a, then c, then nothing.
    queue.Add(nullptr);
    queue.Add(&b);
    queue.Add(&c);
    EXPECT_TRUE(queue.Contains(&b));
    EXPECT_EQ(queue.Execute(), &a);
    EXPECT_FALSE(queue.Contains(&a));

    pk::Destroy(b.Owner());
    Frame();
    EXPECT_EQ(queue.Execute(), &c);
    EXPECT_EQ(queue.Execute(), nullptr);

    queue.Add(&c);
    queue.Clear();
    EXPECT_EQ(queue.Execute(), nullptr);
}

TEST(QueuePoolTest, pops_stored_values_first_then_made_ones) {
    QueuePool<int> pool;
    // With nothing stored and no maker set, Pop has no value to give and returns an empty optional
    // instead of failing.
    EXPECT_EQ(pool.Pop(), std::nullopt);
    int made = 0;
    pool.SetCreate([&] { return 100 + made++; });
    pool.Push(1);
    pool.Push(2);
    EXPECT_EQ(pool.Pop(), 1);
    EXPECT_EQ(pool.Pop(), 2);
    EXPECT_EQ(pool.Pop(), 100);
    // The maker ran once for three pops, so it is called only when the store is empty.
    EXPECT_EQ(made, 1);
}

} // namespace
