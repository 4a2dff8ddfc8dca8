/*
 * Raises SIGTERM inside an Update callback and checks that the loop ends by itself after one pause
 * event, far short of its frame limit.
 */
#include "Recorder.h"

#include "platform/engine/QuitSignal.h"

#include <csignal>

class QuitSignalTest : public EngineFixture {};

TEST_F(QuitSignalTest, a_termination_signal_ends_the_loop_with_a_pause) {
    auto& r = AddRecorder(engine.CreateObject("App"), "App");
    r.actions["Update"] = [] {
        if (pk::Engine::Current().FrameCount() == 3) std::raise(SIGTERM);
    };
    // Has to come before the raise: SIGTERM's default action would end the test process.
    pk::QuitSignal::Install();
    pk::QuitSignal::Attach(engine);
    log.Take();

    EXPECT_EQ(engine.Run({.frames = 100, .framesPerSecond = 0}), 4);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_FALSE(pk::QuitSignal::Caught());
    // The pause arrives in the frame after the signal, which is the last one.
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[log.lines.size() - 3], "App.Pause(true)");
    EXPECT_EQ(log.Count("App.Pause(true)"), 1);
}
