/*
 * Fixes the engine's frame as a contract: the order of its phases, what runs inside them, and when
 * hooks, application events and quit requests take effect. Hooks, routines and recorders append to
 * one log, so a whole frame can be compared as a list. Further tests cover the run loop around the
 * frames, with its frame count, quit request and waiting, and check that a frame started within
 * another is refused.
 */
#include "Recorder.h"

#include <stdexcept>

namespace {
// The table is indexed by the phase's numeric value, so its order must match FramePhase and it
// needs an entry for each phase; a phase added without one would shift the names or read past the
// end.
const char* PhaseName(pk::FramePhase p) {
    static const char* names[] = {"PlatformEvents", "PointerDispatch", "Start",           "Update",
                                  "Routines",       "Tweens",          "LateUpdate",      "EndOfFrame",
                                  "DeferredDestroy", "Layout",         "Draw"};
    return names[static_cast<int>(p)];
}

class FrameOrderTest : public EngineFixture {
protected:
    // A hook runs after its phase's own work, so hook.Update comes after the components' Update
    // lines and marks where that phase ends.
    void HookEveryPhase() {
        for (int i = 0; i < pk::kFramePhaseCount; ++i) {
            const auto phase = static_cast<pk::FramePhase>(i);
            engine.AddHook(phase, [this, phase] { log.Add(std::string("hook.") + PhaseName(phase)); });
        }
    }
};

// Waits at the two resume points in turn, for as long as it is kept running. The log is held by
// reference and must outlive the routine.
pk::Routine Stepper(EventLog& log) {
    for (;;) {
        co_await pk::NextFrame{};
        log.Add("routine.NextFrame");
        co_await pk::EndOfFrame{};
        log.Add("routine.EndOfFrame");
    }
}
} // namespace

TEST_F(FrameOrderTest, one_frame_runs_the_phases_in_fixed_order) {
    auto& object = engine.CreateObject("R");
    auto& r = AddRecorder(object, "R");
    auto& victim = AddRecorder(engine.CreateObject("D"), "D");
    // Begun in the first frame's Start phase, the routine is not resumed until the second frame's
    // Routines phase; the EndOfFrame it then waits for comes later in that same frame.
    r.actions["Start"] = [&] { r.Run(Stepper(log)); };
    // R was created before D, so D is marked before its own LateUpdate is due.
    r.actions["LateUpdate"] = [&] { pk::Destroy(victim.Owner()); };
    HookEveryPhase();
    engine.PostApplicationPause(true);
    log.Take();

    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{
                              "hook.PlatformEvents", "R.Pause(true)", "D.Pause(true)",
                              "hook.PointerDispatch",
                              "R.Start", "D.Start", "hook.Start",
                              "R.Update", "D.Update", "hook.Update",
                              "hook.Routines",
                              "hook.Tweens",
                              "R.LateUpdate", "hook.LateUpdate",  // D is being destroyed: no LateUpdate
                              "hook.EndOfFrame",
                              "D.OnDisable", "D.OnDestroy", "hook.DeferredDestroy",
                              "hook.Layout",
                              "hook.Draw",
                          }));

    // The action refers to D's object, which has been freed by now, so it must not run again.
    r.actions.erase("LateUpdate");
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{
                              "hook.PlatformEvents", "hook.PointerDispatch", "hook.Start",
                              "R.Update", "hook.Update",
                              "routine.NextFrame", "hook.Routines",
                              "hook.Tweens",
                              "R.LateUpdate", "hook.LateUpdate",
                              "routine.EndOfFrame", "hook.EndOfFrame",
                              "hook.DeferredDestroy", "hook.Layout", "hook.Draw",
                          }));
}

TEST_F(FrameOrderTest, each_frame_begins_with_the_clock) {
    std::vector<std::pair<std::int64_t, float>> seen;
    engine.AddHook(pk::FramePhase::PlatformEvents, [&] { seen.emplace_back(clock.FrameCount(), clock.DeltaTime()); });
    clock.SetTimeScale(2);
    engine.Frame();
    Frame(0.25);
    Frame(0.5);
    // The first frame has no previous one and gives 0; then 0.25 x 2 = 0.5 and 0.5 x 2 = 1. These
    // values are exact in binary, so plain equality holds.
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, float>>{{1, 0.0f}, {2, 0.5f}, {3, 1.0f}}));
    EXPECT_EQ(engine.FrameCount(), 3);
    EXPECT_EQ(&pk::Clock::Current(), &clock);
}

TEST_F(FrameOrderTest, hooks_added_or_removed_while_their_phase_runs) {
    // Captured by reference, since the first hook is added before this id is known.
    pk::HookId second = 0;
    engine.AddHook(pk::FramePhase::Layout, [&] {
        log.Add("first");
        // In the second frame this id is already gone, so removing it again has to be harmless.
        engine.RemoveHook(second);
        engine.AddHook(pk::FramePhase::Layout, [&] { log.Add("late"); });
    });
    second = engine.AddHook(pk::FramePhase::Layout, [&] { log.Add("second"); });
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"first"}));  // removed is skipped, added waits
    Frame();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"first", "late"}));  // the second "late" waits again
}

TEST_F(FrameOrderTest, pause_and_focus_arrive_in_posting_order_next_frame) {
    auto& a = AddRecorder(engine.CreateObject("A"), "A");
    auto& hidden = engine.CreateObject("Hidden");
    AddRecorder(hidden, "H");
    hidden.SetActive(false);
    a.SetEnabled(false);
    auto& doomed = AddRecorder(engine.CreateObject("X"), "X");
    pk::Destroy(doomed);
    // The first event goes to all its hearers before the second begins, so both Pause lines come
    // ahead of both Focus lines.
    engine.PostApplicationPause(true);
    engine.PostApplicationFocus(false);
    log.Take();

    EXPECT_TRUE(log.lines.empty());  // nothing until the frame
    Frame();
    // Every live component hears it, enabled or not; one being destroyed does not.
    const std::vector<std::string> expected{"A.Pause(true)", "H.Pause(true)", "A.Focus(false)", "H.Focus(false)"};
    std::vector<std::string> app;
    // The frame logs other callbacks too, such as those of X being destroyed, so just the event
    // lines are kept.
    for (const auto& l : log.lines)
        if (l.find("Pause") != std::string::npos || l.find("Focus") != std::string::npos) app.push_back(l);
    EXPECT_EQ(app, expected);
}

TEST_F(FrameOrderTest, application_quit_reaches_live_components_once) {
    auto& a = AddRecorder(engine.CreateObject("A"), "A");
    auto& hidden = engine.CreateObject("Hidden");
    AddRecorder(hidden, "H");
    hidden.SetActive(false);
    a.SetEnabled(false);
    pk::Destroy(AddRecorder(engine.CreateObject("X"), "X"));
    log.Take();
    engine.ApplicationQuit();
    engine.ApplicationQuit();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A.Quit", "H.Quit"}));
    // Inside a frame the call throws, even though quit has already been delivered.
    engine.AddHook(pk::FramePhase::Update, [&] { EXPECT_THROW(engine.ApplicationQuit(), std::logic_error); });
    Frame();
}

TEST_F(FrameOrderTest, run_stops_on_quit_request_or_frame_count) {
    EXPECT_EQ(engine.Run({.frames = 5, .framesPerSecond = 0}), 5);
    // Five frames have run before this hook is added, so the unlimited run does frames 6 and 7 and
    // returns 2, its own frames and not the total.
    engine.AddHook(pk::FramePhase::Update, [&] {
        if (engine.FrameCount() == 7) engine.RequestQuit();
    });
    EXPECT_EQ(engine.Run({.frames = -1, .framesPerSecond = 0}), 2);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(FrameOrderTest, run_waits_out_each_frame_but_the_last) {
    // The clock stands still, so every frame leaves its whole budget.
    std::vector<double> waits;
    // Takes the place of sleeping, so the test spends no real time and can count the waits.
    const auto wait = [&](double seconds) { waits.push_back(seconds); };
    EXPECT_EQ(engine.Run({.frames = 1, .framesPerSecond = 50, .wait = wait}), 1);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(engine.Run({.frames = 3, .framesPerSecond = 50, .wait = wait}), 3);
    // At 50 frames a second the budget is 1/50 = 0.02 s, and three frames have two gaps between
    // them.
    EXPECT_EQ(waits, (std::vector<double>{0.02, 0.02}));

    waits.clear();
    engine.AddHook(pk::FramePhase::Update, [&] {
        // Four frames have run by now, so this run does 5 and 6. The one wait follows frame 5;
        // none follows the frame that asks to quit.
        if (engine.FrameCount() == 6) engine.RequestQuit();
    });
    EXPECT_EQ(engine.Run({.frames = -1, .framesPerSecond = 50, .wait = wait}), 2);
    EXPECT_EQ(waits, (std::vector<double>{0.02}));
}

TEST_F(FrameOrderTest, a_frame_inside_a_frame_is_refused) {
    // The throw is caught inside the hook, so the outer frame finishes, and the refused frame adds
    // nothing to the count.
    engine.AddHook(pk::FramePhase::Update, [&] { EXPECT_THROW(engine.Frame(), std::logic_error); });
    Frame();
    Frame();  // the loop is usable afterwards
    EXPECT_EQ(engine.FrameCount(), 2);
}
