/*
 * Schedules callbacks through the static TimeManager calls and lets engine frames fire them.
 * FrameAt sets the clock and then runs one frame, so it fixes the exact moment at which the lists
 * are checked. Scheduling needs a live engine, which the fixture provides and the last test goes
 * without.
 */
#include "game/core/timers/TimeManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Tolvane::Time::TimeManager;

namespace {

class Probe final : public pk::Component {};

class TimeManagerTest : public ::testing::Test {
protected:
    void FrameAt(double now) {
        clock.SetRealtime(now);
        engine.Frame();
    }
    std::function<void()> Note(std::string tag) {
        return [this, tag] { fired.push_back(tag); };
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    std::vector<std::string> fired;
};

using Tags = std::vector<std::string>;

TEST_F(TimeManagerTest, setup_invoke_fires_on_the_first_frame_after_the_delay_and_survives_scene_loads) {
    engine.Scenes().Register("Next", [](pk::Engine&) {});
    EXPECT_EQ(TimeManager::SetupInvoke(1, Note("a")), 1);
    EXPECT_EQ(TimeManager::SetupInvoke(2, Note("b")), 2);
    ASSERT_NE(engine.Find("TimeManager"), nullptr);

    engine.LoadScene("Next");
    FrameAt(0.5);
    // Exactly at the due time nothing fires; the first frame later than 1 does it, here at 1.25.
    FrameAt(1.0);
    EXPECT_TRUE(fired.empty());
    FrameAt(1.25);
    EXPECT_EQ(fired, Tags{"a"});
    ASSERT_NE(engine.Find("TimeManager"), nullptr) << "the timer object is persistent";
    FrameAt(3);
    EXPECT_EQ(fired, (Tags{"a", "b"}));
}

TEST_F(TimeManagerTest, cancel_invoke_stops_an_entry_and_ignores_unknown_ids) {
    const std::int32_t id = TimeManager::SetupInvoke(1, Note("cancelled"));
    TimeManager::SetupInvoke(1, Note("kept"));
    TimeManager::CancelInvoke(id);
    TimeManager::CancelInvoke(0);
    TimeManager::CancelInvoke(id);
    FrameAt(2);
    EXPECT_EQ(fired, Tags{"kept"});
}

TEST_F(TimeManagerTest, a_callback_whose_owner_was_destroyed_does_not_fire) {
    auto& doomed = engine.CreateObject("Doomed").AddComponent<Probe>();
    auto& alive = engine.CreateObject("Alive").AddComponent<Probe>();
    TimeManager::SetupInvoke(1, pk::Ref<Probe>(doomed), Note("doomed"));
    TimeManager::SetupInvoke(1, pk::Ref<Probe>(alive), Note("alive"));
    // Destroy takes effect during the next frame, so that frame has to come before the callback
    // falls due at 1.
    pk::Destroy(doomed.Owner());
    FrameAt(0.5);  // the deferred destroy happens in this frame
    FrameAt(2);
    EXPECT_EQ(fired, Tags{"alive"});
}

TEST_F(TimeManagerTest, lists_update_in_creation_order_with_ids_of_their_own) {
    // The extra list is made before the default one is first used, yet the default fires first.
    // Both hand out id 1, so an id means nothing without its list.
    auto extra = TimeManager::NewDelayCallback();
    EXPECT_EQ(extra->Add(1, Note("extra")), 1);
    EXPECT_EQ(TimeManager::SetupInvoke(1, Note("default")), 1);
    FrameAt(2);
    EXPECT_EQ(fired, (Tags{"default", "extra"}));
}

TEST_F(TimeManagerTest, a_failing_callback_ends_the_frame_pass_and_is_logged) {
    pk::Log::Capture capture;
    auto extra = TimeManager::NewDelayCallback();
    TimeManager::SetupInvoke(1, [] { throw std::runtime_error("callback failed"); });
    TimeManager::SetupInvoke(2, Note("default later"));
    extra->Add(1, Note("extra"));
    FrameAt(3);
    EXPECT_TRUE(capture.Contains("callback failed", pk::LogLevel::Error));
    EXPECT_TRUE(fired.empty());
    // The exception cut the pass at time 3 short, for its own list and for the one after it. Both
    // remaining entries are still due and fire one frame later.
    FrameAt(3.1);
    EXPECT_EQ(fired, (Tags{"default later", "extra"}));
}

TEST(TimeManagerWithoutEngine, scheduling_fails_with_a_logged_error_and_id_zero) {
    pk::Log::Capture capture;
    EXPECT_EQ(TimeManager::SetupInvoke(1, [] {}), 0);
    EXPECT_TRUE(capture.Contains("no engine", pk::LogLevel::Error));
    // The 0 from a failed SetupInvoke can be passed on here even without an engine.
    TimeManager::CancelInvoke(0);
}

} // namespace
