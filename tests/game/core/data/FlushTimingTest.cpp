/*
 * Tests when written preferences are flushed to disk, using a manual clock and frames run by hand.
 * The first write after a flush starts a waiting period, and the first frame past its end flushes;
 * an application pause flushes without waiting. The interval and the pending state are static in
 * LocalStoreOperator, so a test that changes the interval or the store has to put it back.
 */
#include "StoreFixture.h"

#include "platform/engine/Log.h"

#include <vector>

namespace {

class FlushTimingTest : public StoreFixture {
protected:
    // The base constructor has already installed the store. The pause test depends on this
    // registration, since it posts the pause through the engine.
    FlushTimingTest() { LocalStoreOperator::RegisterApplicationEvent(); }
};

TEST_F(FlushTimingTest, deferred_flush_sixty_seconds_after_the_first_unflushed_write) {
    // One moment on the clock. The flush count is the running total, not the flushes of that step.
    struct Step {
        double at;
        bool write;
        int flushesAfter;
    };
    // Write at t = 0; another at 30 does not move the flush; it runs on the
    // first frame strictly after 60; a write at 61 schedules one for 121.
    const Step steps[] = {
        {0, true, 0},     {30, true, 0},    {59.9, false, 0}, {60, false, 0},  {60.05, false, 1},
        {61, true, 1},    {120, false, 1},  {121, false, 1},  {121.1, false, 2}, {500, false, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The clock must move before the write, which takes its start time from it. Otherwise the
        // write at 61 would count from 60.05 and its flush would already run on the frame at 121.
        clock.SetRealtime(s.at);
        if (s.write) LocalStoreOperator::Set("User.maxLv", static_cast<int>(s.at));
        FrameAt(s.at);
        EXPECT_EQ(store.FlushCount(), s.flushesAfter);
    }
}

TEST_F(FlushTimingTest, pause_flushes_at_once_and_leaves_the_pending_flush_in_place) {
    LocalStoreOperator::Set("Bag.money", 10);
    FrameAt(10);
    engine.PostApplicationPause(true);
    FrameAt(11);
    EXPECT_EQ(store.FlushCount(), 1);
    engine.PostApplicationPause(false);
    FrameAt(12);
    EXPECT_EQ(store.FlushCount(), 1) << "a resume flushes nothing";
    // The flush on pause does not cancel the scheduled one, so a second flush follows at 60.5.
    EXPECT_TRUE(LocalStoreOperator::FlushPending());
    FrameAt(60.5);
    EXPECT_EQ(store.FlushCount(), 2);
    EXPECT_FALSE(LocalStoreOperator::FlushPending());
}

TEST_F(FlushTimingTest, interval_zero_turns_the_deferred_flush_off) {
    // The interval matters at the moment of the write. Going back to 60 afterwards does not
    // schedule the write already made, and it restores the static value for other tests.
    LocalStoreOperator::AutoSaveIntervalTime = 0;
    LocalStoreOperator::Set("Bag.money", 10);
    LocalStoreOperator::AutoSaveIntervalTime = 60;
    EXPECT_FALSE(LocalStoreOperator::FlushPending());
    FrameAt(100);
    EXPECT_EQ(store.FlushCount(), 0);
}

// A store whose flush to disk fails.
class FailingFlushStore final : public pk::PrefStore {
public:
    std::int32_t GetInt(std::string_view k, std::int32_t d) const override { return inner.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return inner.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return inner.GetString(k, d); }
    bool SetInt(std::string_view k, std::int32_t v) override { return inner.SetInt(k, v); }
    bool SetFloat(std::string_view k, float v) override { return inner.SetFloat(k, v); }
    bool SetString(std::string_view k, std::string_view v) override { return inner.SetString(k, v); }
    bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
    bool DeleteKey(std::string_view k) override { return inner.DeleteKey(k); }
    bool DeleteAll() override { return inner.DeleteAll(); }
    bool BeginBatch() override { return inner.BeginBatch(); }
    bool CommitBatch() override { return inner.CommitBatch(); }
    bool RollbackBatch() override { return inner.RollbackBatch(); }
    // Counts the call and reports the chosen result without passing it to the inner store. The
    // other methods forward, so values can still be written and read while flushing fails.
    bool Flush() override {
        ++attempts;
        return !fails;
    }
    pk::MemoryPrefStore inner;
    int attempts = 0;
    bool fails = true;
};

TEST_F(FlushTimingTest, a_failed_deferred_flush_is_logged_and_the_next_write_schedules_again) {
    FailingFlushStore failing;
    // The operator keeps a pointer to a local object, so the fixture's store must be put back
    // before this test ends.
    LocalStoreOperator::SetStore(&failing);
    pk::Log::Capture capture;
    constexpr std::string_view kFailed = "deferred flush of the preference store failed";
    LocalStoreOperator::Set("Bag.money", 1);
    FrameAt(61);
    EXPECT_EQ(failing.attempts, 1);
    EXPECT_TRUE(capture.Contains(kFailed, pk::LogLevel::Error));
    // A failed flush is not retried by itself; it takes another write to schedule one.
    EXPECT_FALSE(LocalStoreOperator::FlushPending());

    LocalStoreOperator::Set("Bag.money", 2);
    EXPECT_TRUE(LocalStoreOperator::FlushPending());
    FrameAt(122);
    EXPECT_EQ(failing.attempts, 2);
    EXPECT_EQ(capture.Count(kFailed), 1) << "a store that cannot flush is not reported every minute";

    // Once a flush has worked, the next failure is news again.
    failing.fails = false;
    // Written at 122, so it is due at 182 and the frame at 183 flushes it with success.
    LocalStoreOperator::Set("Bag.money", 3);
    FrameAt(183);
    failing.fails = true;
    LocalStoreOperator::Set("Bag.money", 4);
    FrameAt(244);
    // Four attempts but two log lines: the first failure and the one after the success.
    EXPECT_EQ(failing.attempts, 4);
    EXPECT_EQ(capture.Count(kFailed), 2);
    LocalStoreOperator::SetStore(&store);
}

} // namespace
