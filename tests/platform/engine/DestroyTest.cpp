/*
 * Checks when destroyed objects and components get their callbacks and when they are really gone:
 * at the end of the frame after Destroy, at once after DestroyImmediate, and when the engine
 * itself goes out of scope. Recorder components write "tag.Event" lines to a shared log and can
 * run a lambda inside a callback, which lets a test destroy things in the middle of a frame. Where
 * a test compares a full list of lines, it first empties the log with Take, so that lines from
 * creation stay out. The last tests cover Ref: when it turns empty, and how it keeps its identity
 * after its object has died.
 */
#include "Recorder.h"

#include "platform/engine/Log.h"

#include <stdexcept>
#include <unordered_set>

using Lines = std::vector<std::string>;

class DestroyTest : public EngineFixture {};

TEST_F(DestroyTest, destroyed_in_another_update_stays_reachable_until_the_end_of_the_frame) {
    auto& killer = AddRecorder(engine.CreateObject("Killer"), "K");
    auto& victimObject = engine.CreateObject("Victim");
    auto& child = engine.CreateObject("Child", &victimObject);
    AddRecorder(victimObject, "V");
    const pk::Ref<pk::SceneObject> victim(victimObject);
    const pk::Ref<pk::SceneObject> childRef(child);
    // This frame gets the Start calls over with, so the log later holds only what the destroying
    // frame does.
    Frame();

    bool reachableInLateUpdate = false;
    killer.actions["Update"] = [&] {
        // Record runs a copy of the action, so the entry can be erased from inside it. If it
        // stayed, the last frame would run it again and dereference `victim` after its death.
        killer.actions.erase("Update");
        pk::Destroy(*victim);
        pk::Destroy(*victim);  // twice is once
    };
    killer.actions["LateUpdate"] = [&] {
        // This action is not erased and runs again in the last frame. `victim` is tested first, so
        // the chain stops there and never dereferences a dead ref.
        reachableInLateUpdate = victim && childRef && victim->Find("Child") == &child &&
                                victim->GetComponent<Recorder>() != nullptr && victim->IsPendingDestroy() &&
                                child.IsPendingDestroy();
    };
    log.Take();
    Frame();
    EXPECT_TRUE(reachableInLateUpdate);
    // The victim updates after the killer: from the call on it gets no Update.
    EXPECT_EQ(log.Take(), (Lines{"K.Update", "K.LateUpdate", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_FALSE(victim);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.Find("Victim"), nullptr);
    EXPECT_EQ(engine.RootCount(), 1u);
    Frame();
    // The log was emptied above, so this shows that the second Destroy call did not queue another
    // round of callbacks.
    EXPECT_EQ(log.Count("V.OnDestroy"), 0);
}

TEST_F(DestroyTest, subtree_gets_all_disables_then_all_destroys_parent_first) {
    auto& parent = engine.CreateObject("P");
    auto& child = engine.CreateObject("C", &parent);
    auto& hidden = engine.CreateObject("H", &parent);
    AddRecorder(parent, "P1");
    AddRecorder(parent, "P2");
    AddRecorder(child, "C");
    AddRecorder(hidden, "H");
    // Records H.OnDisable now, before the Take. An object that is already inactive gets no second
    // OnDisable, which is why H has only OnDestroy in the list below.
    hidden.SetActive(false);
    log.Take();
    pk::Destroy(parent);
    EXPECT_TRUE(log.lines.empty());  // nothing at the call
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"P1.OnDisable", "P2.OnDisable", "C.OnDisable", "P1.OnDestroy", "P2.OnDestroy",
                                 "C.OnDestroy", "H.OnDestroy"}));
}

TEST_F(DestroyTest, destroying_a_component_leaves_its_object) {
    auto& object = engine.CreateObject("O");
    auto& a = AddRecorder(object, "A");
    AddRecorder(object, "B");
    const pk::Ref<Recorder> ra(a);
    Frame();
    log.Take();
    pk::Destroy(a);
    Frame();
    // A gets no Update once Destroy has been called on it, although it is not gone yet. Its own
    // callbacks come after B.LateUpdate because the destroy phase follows the updates.
    EXPECT_EQ(log.Take(), (Lines{"B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_TRUE(pk::Ref<pk::SceneObject>(object));
}

TEST_F(DestroyTest, destroy_from_on_destroy_is_handled_in_the_same_phase) {
    auto& a = AddRecorder(engine.CreateObject("A"), "A");
    auto& b = engine.CreateObject("B");
    AddRecorder(b, "B");
    // Queues B while the destroy phase is already working on A. The single Frame below has to
    // finish both, so the phase must go on until nothing new is queued.
    a.actions["OnDestroy"] = [&] { pk::Destroy(b); };
    pk::Destroy(a.Owner());
    Frame();
    EXPECT_EQ(engine.RootCount(), 0u);
    EXPECT_EQ(log.Count("B.OnDestroy"), 1);
}

TEST_F(DestroyTest, destroy_immediate_runs_the_callbacks_at_once) {
    auto& a = AddRecorder(engine.CreateObject("A"), "A");
    log.Take();
    pk::DestroyImmediate(a.Owner());
    EXPECT_EQ(log.Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(engine.RootCount(), 0u);
}

TEST_F(DestroyTest, one_engine_at_a_time) {
    pk::ManualClock otherClock;
    EXPECT_THROW(pk::Engine second(otherClock), std::logic_error);
    EXPECT_EQ(&pk::Engine::Current(), &engine);
}

TEST(EngineTeardownTest, frees_everything_with_callbacks) {
    // The counter is compared with its value at the start, not with zero, so objects alive
    // elsewhere would not upset the test.
    const std::size_t before = pk::EngineObject::LiveCount();
    // Declared outside the block so that it outlives the engine, whose teardown still writes to
    // it.
    EventLog log;
    {
        pk::ManualClock clock;
        pk::Engine engine(clock);
        auto& root = engine.CreateObject("Root");
        engine.CreateObject("Child", &root).AddComponent<Recorder>(log, "C");
        engine.DontDestroyOnLoad(engine.CreateObject("Keep"));
        engine.Root(1).AddComponent<Recorder>(log, "K");
        engine.Frame();
        // Five more: the objects Root, Child and Keep, plus the two Recorders.
        EXPECT_EQ(pk::EngineObject::LiveCount(), before + 5);
        log.Take();
    }
    EXPECT_EQ(log.Take(), (Lines{"C.OnDisable", "C.OnDestroy", "K.OnDisable", "K.OnDestroy"}));
    EXPECT_EQ(pk::EngineObject::LiveCount(), before);
    EXPECT_FALSE(pk::Engine::HasCurrent());
}

// A component whose destroy step fails at teardown (it needed something
// already gone) is logged; the others still get theirs and all is freed.
TEST(EngineTeardownTest, a_destroy_step_that_throws_ends_neither_the_teardown_nor_the_program) {
    const std::size_t before = pk::EngineObject::LiveCount();
    EventLog log;
    pk::Log::Capture captured;
    {
        pk::ManualClock clock;
        pk::Engine engine(clock);
        auto& dialog = engine.CreateObject("Dialog");
        auto& failing = dialog.AddComponent<Recorder>(log, "F");
        dialog.AddComponent<Recorder>(log, "A");
        engine.CreateObject("Switch", &dialog).AddComponent<Recorder>(log, "S");
        engine.CreateObject("Other").AddComponent<Recorder>(log, "O");
        // Record writes its line before it runs the action, so F.OnDestroy still shows in the log
        // although the callback then throws.
        failing.actions["OnDestroy"] = [] { throw std::logic_error("no preference store is set"); };
        engine.Frame();
        log.Take();
    }
    // The whole Dialog tree gets its disables and destroys before Other gets its first call:
    // teardown takes one root at a time.
    EXPECT_EQ(log.Take(), (Lines{"F.OnDisable", "A.OnDisable", "S.OnDisable", "F.OnDestroy", "A.OnDestroy", "S.OnDestroy",
                                 "O.OnDisable", "O.OnDestroy"}));
    EXPECT_TRUE(captured.Contains("\"Dialog\" failed during teardown: no preference store is set", pk::LogLevel::Error));
    EXPECT_EQ(pk::EngineObject::LiveCount(), before);
}

TEST_F(DestroyTest, ref_answers_none_only_once_freed) {
    auto& object = engine.CreateObject("O");
    const pk::Ref<pk::SceneObject> ref(object);
    const pk::Ref<pk::SceneObject> empty;
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref == nullptr);
    EXPECT_EQ(ref.Get(), &object);
    EXPECT_TRUE(empty == nullptr);

    pk::Destroy(object);
    EXPECT_EQ(ref.Get(), &object);  // still there until the deferred phase
    Frame();
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
    // Get answers null for a dead ref, but going through the arrow throws, so a stale use is
    // reported instead of reading freed memory.
    EXPECT_THROW(ref->Name(), std::logic_error);
}

TEST_F(DestroyTest, a_reused_slot_never_revives_an_old_ref) {
    auto& first = engine.CreateObject("First");
    const pk::Ref<pk::SceneObject> old(first);
    // Destroy would keep the slot taken until the end of the frame; freeing it at once lets the
    // next object have it.
    pk::DestroyImmediate(first);
    auto& second = engine.CreateObject("Second");  // takes the freed slot again
    const pk::Ref<pk::SceneObject> fresh(second);
    EXPECT_EQ(old.Id().slot, fresh.Id().slot);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    // Both refs name the same slot and still differ, so a ref's identity must hold more than the
    // slot number. That is what keeps `old` from pointing at the new object.
    EXPECT_NE(old, fresh);
    EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(DestroyTest, refs_are_stable_keys_across_types_and_death) {
    auto& object = engine.CreateObject("O");
    auto& rec = AddRecorder(object, "R");
    const pk::Ref<Recorder> derived(rec);
    const pk::Ref<pk::Component> base = derived;
    EXPECT_EQ(base, derived);
    EXPECT_EQ(base.Get(), &rec);

    // A hash set needs the hash and equality of its entries to stay the same. They must therefore
    // come from the ref's identity and not from whether the object is alive.
    std::unordered_set<pk::Ref<pk::Component>> bound{base};
    pk::DestroyImmediate(object);
    // Still found by identity, so "kill everything bound to it" works after death.
    EXPECT_EQ(bound.count(pk::Ref<pk::Component>(derived)), 1u);
    EXPECT_EQ(base, derived);
    EXPECT_TRUE(base == nullptr);
}
