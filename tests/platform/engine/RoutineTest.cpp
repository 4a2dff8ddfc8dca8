/*
 * Runs coroutines owned by a component through engine frames on a manual clock and compares the
 * log with the expected order. Routines and component callbacks write to the same log, so an
 * entry's position shows in which phase of the frame a routine resumed. `log.Take()` empties the
 * log, so a comparison covers what happened since the last one. The later tests go through the
 * ways a routine can end early and use the guard's entry to see that its frame was freed.
 */
#include "Recorder.h"

#include "platform/engine/Log.h"

#include <stdexcept>

using Lines = std::vector<std::string>;

namespace {
// Logs when its routine frame is freed, to prove stopped routines leave nothing behind.
struct FrameGuard {
    EventLog& log;
    ~FrameGuard() { log.Add("frame freed"); }
};

class RoutineTest : public EngineFixture {
protected:
    // Adds the frame number, so an entry also tells when it was written: "step" in frame 2 becomes
    // "step@2".
    std::string FrameTag(const std::string& what) { return what + "@" + std::to_string(engine.FrameCount()); }

    // Waits `count` times, then logs "done". Started before the first frame, Steps(2) gives
    // step@0, step@1, done@2; Steps(0) reaches no wait at all.
    pk::Routine Steps(int count) {
        // Lives in the coroutine frame, so it logs after "done" on a normal end, and without a
        // "done" when the frame is destroyed at a wait.
        FrameGuard guard{log};
        for (int i = 0; i < count; ++i) {
            log.Add(FrameTag("step"));
            co_await pk::NextFrame{};
        }
        log.Add(FrameTag("done"));
    }

    Recorder& Owner() { return AddRecorder(engine.CreateObject("Owner"), "O"); }
};
} // namespace

TEST_F(RoutineTest, runs_at_once_to_its_first_wait_then_once_per_frame) {
    auto& owner = Owner();
    owner.Run(Steps(2));
    // The body runs up to its first wait inside Run, ahead of Start, which only comes with the
    // first frame.
    EXPECT_EQ(log.Take(), (Lines{"O.Awake", "O.OnEnable", "step@0"}));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"O.Start", "O.Update", "step@1", "O.LateUpdate"}));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"O.Update", "done@2", "frame freed", "O.LateUpdate"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, started_in_update_resumes_next_frame_after_update) {
    auto& owner = Owner();
    owner.actions["Update"] = [&] {
        // Erased so that only the first Update starts a routine. The recorder calls a copy of the
        // action, so removing the map entry does not destroy the lambda that is running.
        owner.actions.erase("Update");
        owner.Run(Steps(1));
    };
    Frame();
    Frame();
    // The routine starts in frame 1 and waits there, yet the same frame does not resume it: "done"
    // comes in frame 2, between Update and LateUpdate.
    EXPECT_EQ(log.Take(), (Lines{"O.Awake", "O.OnEnable", "O.Start", "O.Update", "step@1", "O.LateUpdate", "O.Update",
                                 "done@2", "frame freed", "O.LateUpdate"}));
}

TEST_F(RoutineTest, seconds_follow_scaled_game_time_and_realtime_does_not) {
    auto& owner = Owner();
    // A coroutine lambda's captures stay in the lambda object, not in the routine's frame, so
    // `wait` must outlive the routines made from it. The parameters `s` and `realtime` are copied
    // into the frame and need no such care.
    auto wait = [this](double s, bool realtime) -> pk::Routine {
        if (realtime) co_await pk::SecondsRealtime{s};
        else co_await pk::Seconds{s};
        log.Add(std::string(realtime ? "real" : "game") + "@" + std::to_string(clock.FrameRealtime()));
    };
    engine.Frame();  // t = 0
    clock.SetTimeScale(0.5f);
    owner.Run(wait(0.5, false));
    owner.Run(wait(0.5, true));
    owner.Run(wait(0, false));
    log.Take();
    // Game time moves 0.125 per 0.25 s frame: 0.5 is reached at real time 1.0.
    for (int i = 0; i < 5; ++i) Frame(0.25);
    EXPECT_EQ(log.Take(), (Lines{"O.Update", "game@0.250000", "O.LateUpdate",   // the zero wait: next frame
                                 "O.Update", "real@0.500000", "O.LateUpdate",   // real 0.5 reached
                                 "O.Update", "O.LateUpdate",                    // game time 0.375
                                 "O.Update", "game@1.000000", "O.LateUpdate",   // game time 0.5 reached
                                 "O.Update", "O.LateUpdate"}));
}

TEST_F(RoutineTest, end_of_frame_from_update_resumes_the_same_frame_after_late_update) {
    auto& owner = Owner();
    auto routine = [this]() -> pk::Routine {
        co_await pk::EndOfFrame{};
        log.Add(FrameTag("eof"));
        co_await pk::EndOfFrame{};  // this frame's has run: the next one's
        log.Add(FrameTag("eof"));
    };
    // Started from Update, so the first wait is made while this frame's end is still ahead and can
    // be met in frame 1.
    owner.actions["Update"] = [&] {
        owner.actions.erase("Update");
        owner.Run(routine());
    };
    Frame();
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.LateUpdate", "eof@1", "O.Update",
                                 "O.LateUpdate", "eof@2"}));
}

TEST_F(RoutineTest, awaiting_another_routine_continues_without_losing_a_frame) {
    auto& owner = Owner();
    auto outer = [this]() -> pk::Routine {
        log.Add(FrameTag("outer"));
        co_await Steps(1);
        log.Add(FrameTag("outer after"));
        co_await Steps(0);  // ends at once: no wait at all
        log.Add(FrameTag("outer end"));
    };
    owner.Run(outer());
    Frame();
    // When Steps(1) ends in frame 1, the outer routine goes on in the same resume, and Steps(0)
    // also runs through, so everything up to "outer end@1" lands before LateUpdate.
    EXPECT_EQ(log.Take(), (Lines{"O.Awake", "O.OnEnable", "outer@0", "step@0", "O.Start", "O.Update", "done@1",
                                 "frame freed", "outer after@1", "done@1", "frame freed", "outer end@1",
                                 "O.LateUpdate"}));
}

TEST_F(RoutineTest, never_resumed_into_a_destroyed_owner) {
    struct Case {
        const char* name;
        std::function<void(Recorder&)> end;
    };
    const Case cases[] = {
        {"destroy object", [](Recorder& o) { pk::Destroy(o.Owner()); }},
        {"destroy component", [](Recorder& o) { pk::Destroy(o); }},
        {"destroy parent", [](Recorder& o) { pk::Destroy(*o.Owner().Parent()); }},
        {"deactivate", [](Recorder& o) { o.Owner().SetActive(false); }},
        {"stop all", [](Recorder& o) { o.StopAllCoroutines(); }},
    };
    for (const auto& c : cases) {
        auto& parent = engine.CreateObject("Parent");
        // One case destroys the parent itself, so the cleanup at the end of the loop asks this
        // reference first whether the object still exists.
        const pk::Ref<pk::SceneObject> parentRef(parent);
        auto& owner = AddRecorder(engine.CreateObject("Owner", &parent), "O");
        // Far more steps than the frames run here, so the routine cannot end by itself and hide a
        // failed stop.
        owner.Run(Steps(100));
        Frame();
        log.Take();
        c.end(owner);
        // The frame goes at once, before any later phase could resume it.
        EXPECT_EQ(log.Count("frame freed"), 1) << c.name;
        log.Take();
        Frame();
        Frame();
        // `rfind("step", 0)` can only match at position 0, so this asks whether a line begins with
        // "step", meaning that the routine was resumed after its owner ended.
        for (const auto& line : log.lines) EXPECT_NE(line.rfind("step", 0), 0u) << c.name << ": " << line;
        EXPECT_EQ(engine.Routines().RunningCount(), 0u) << c.name;
        log.Take();
        if (parentRef) pk::DestroyImmediate(*parentRef);
    }
}

TEST_F(RoutineTest, disabling_the_component_leaves_its_routines_running) {
    auto& owner = Owner();
    owner.Run(Steps(2));
    // Unlike deactivating the object, which stops its routines, this switches off the component
    // alone: the routine still gets from step@0 to done@2.
    owner.SetEnabled(false);
    Frame();
    Frame();
    EXPECT_EQ(log.Count("done@2"), 1);
}

TEST_F(RoutineTest, a_routine_that_destroys_its_owner_ends_at_its_next_wait) {
    auto& owner = Owner();
    auto routine = [&]() -> pk::Routine {
        FrameGuard guard{log};
        co_await pk::NextFrame{};
        // The routine is destroying its own owner while its body is on the stack, so its frame has
        // to survive until the body reaches the next wait.
        pk::Destroy(owner.Owner());
        log.Add("after destroy");  // the running body finishes its step
        co_await pk::NextFrame{};
        log.Add("resumed into a dead owner");
    };
    owner.Run(routine());
    Frame();
    Frame();
    EXPECT_EQ(log.Count("after destroy"), 1);
    EXPECT_EQ(log.Count("frame freed"), 1);
    EXPECT_EQ(log.Count("resumed into a dead owner"), 0);
}

TEST_F(RoutineTest, stop_coroutine_stops_only_that_one) {
    auto& owner = Owner();
    const auto first = owner.Run(Steps(5));
    const auto second = owner.Run(Steps(1));
    EXPECT_TRUE(engine.Routines().IsRunning(first));
    log.Take();
    owner.StopCoroutine(first);
    EXPECT_FALSE(engine.Routines().IsRunning(first));
    EXPECT_TRUE(engine.Routines().IsRunning(second));
    Frame();
    // The first "frame freed" belongs to the stopped routine and comes before the next frame's
    // first callback. The second follows done@1, the normal end of the other one.
    EXPECT_EQ(log.Take(), (Lines{"frame freed", "O.Start", "O.Update", "done@1", "frame freed", "O.LateUpdate"}));

    // Another component cannot stop it by handle.
    auto& other = AddRecorder(engine.CreateObject("Other"), "X");
    const auto third = owner.Run(Steps(5));
    other.StopCoroutine(third);
    EXPECT_TRUE(engine.Routines().IsRunning(third));
}

TEST_F(RoutineTest, refused_on_an_inactive_object) {
    auto& owner = Owner();
    owner.Owner().SetActive(false);
    pk::Log::Capture capture;
    // The refusal shows as a handle that tests false, with no exception, so callers have to look
    // at the handle or the log.
    EXPECT_FALSE(owner.Run(Steps(1)));
    EXPECT_TRUE(capture.Contains("routine not started on \"Owner\"", pk::LogLevel::Error));
    EXPECT_EQ(log.Count("step@0"), 0);  // its body never ran; ASan sees the frame freed
}

TEST_F(RoutineTest, an_error_ends_the_routine_and_its_awaiters_and_is_logged) {
    auto& owner = Owner();
    auto failing = []() -> pk::Routine {
        co_await pk::NextFrame{};
        throw std::runtime_error("board missing");
    };
    auto outer = [&]() -> pk::Routine {
        FrameGuard guard{log};
        // The failure in the awaited routine ends this one too: the next line is not reached, and
        // the guard is destroyed with the frame.
        co_await failing();
        log.Add("outer went on");
    };
    owner.Run(outer());
    // Opened after Run because the throw comes behind a wait and so happens in the next frame, not
    // while starting.
    pk::Log::Capture capture;
    Frame();
    EXPECT_TRUE(capture.Contains("ended by an error: board missing", pk::LogLevel::Error));
    EXPECT_EQ(log.Count("outer went on"), 0);
    EXPECT_EQ(log.Count("frame freed"), 1);
    Frame();  // the loop goes on
}

TEST_F(RoutineTest, a_routine_stopping_itself_finishes_its_step) {
    auto& owner = Owner();
    // Run returns the handle only after the body has reached its first wait, so the body may read
    // `self` only behind that wait. Before it, the handle is still the default one.
    pk::RoutineHandle self;
    auto routine = [&]() -> pk::Routine {
        FrameGuard guard{log};
        co_await pk::NextFrame{};
        // Stopping marks the end but does not cut the running step short: the next log line is
        // still written, and the frame is freed once, at the following wait.
        owner.StopCoroutine(self);
        log.Add("still in step");
        co_await pk::NextFrame{};
        log.Add("resumed after stop");
    };
    self = owner.Run(routine());
    Frame();
    Frame();
    EXPECT_EQ(log.Count("still in step"), 1);
    EXPECT_EQ(log.Count("frame freed"), 1);
    EXPECT_EQ(log.Count("resumed after stop"), 0);
}
