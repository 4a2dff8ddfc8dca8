/*
 * Drives a ServerPlant from a saved change to the server's answer, using a manual clock and a
 * servlet that answers only when told. Send puts a change in the cache and schedules a push 0.2 s
 * later; an engine frame runs the push, which moves the cache into a queue whose first batch is
 * posted. An accepted batch leaves the queue and the next one is posted, while a refused batch
 * stays in front and is tried again after 10 s. The later tests interrupt this path by a logout,
 * by destroying the plant and by replacing the engine.
 */
#include "SyncFixture.h"

#include "game/core/data/AppUtil.h"
#include "game/core/data/ServerPlant.h"

#include <memory>
#include <optional>

namespace sync_test {
namespace {

class ServerPlantTest : public SyncFixture {
protected:
    FakeServlet servlet;
    // Declared after the servlet it is built with, so it is destroyed before it.
    ServerPlant plant{servlet, "Bag"};

    // One batch posted at `at`, left waiting for its answer.
    void PostBatchAt(double at, std::int32_t money) {
        clock.SetRealtime(at);
        plant.Send("money", money);
        // The push is due at + 0.2 and runs only on a frame strictly later than that, hence 0.21.
        FrameAt(at + 0.21);
    }
};

TEST_F(ServerPlantTest, changes_within_0_2_s_go_out_as_one_batch_on_the_first_frame_after_the_first_change) {
    struct Step {
        double at;
        const char* key;  // nullptr: a frame only
        std::int32_t value;
        std::size_t postsAfter;
    };
    // The first change at 0.00 fixes the due time at 0.20. Were it moved by the change at 0.15,
    // the push would be due at 0.35 and the frame at 0.21 would post nothing.
    const Step steps[] = {
        {0.00, "money", 100, 0},
        {0.05, "money", 110, 0},
        {0.10, "useTotalNum.Hammer", 3, 0},
        {0.15, "money", 120, 0},  // does not push the due time back
        {0.19, nullptr, 0, 0},
        {0.20, nullptr, 0, 0},    // due, but not yet strictly later
        {0.21, nullptr, 0, 1},
        {0.50, nullptr, 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        clock.SetRealtime(s.at);
        if (s.key) plant.Send(s.key, s.value);
        FrameAt(s.at);
        EXPECT_EQ(servlet.posts.size(), s.postsAfter);
    }
    ASSERT_EQ(servlet.posts.size(), 1u);
    EXPECT_EQ(servlet.posts[0].dbname, "Bag");
    // The posted map is put back into a DataInfo to compare it as JSON. The dotted key travels
    // flat, not as a nested object.
    const Json sent = DataInfo{0, servlet.posts[0].data}.ToJson()["data"];
    EXPECT_EQ(sent, Json::parse(R"({"money":120,"useTotalNum.Hammer":3})"));
    EXPECT_EQ(plant.CachedCount(), 0u);
    EXPECT_FALSE(plant.Sending());
}

TEST_F(ServerPlantTest, the_cache_keeps_one_entry_per_key_with_the_latest_value) {
    // No frame runs in this test, so nothing empties the cache between the calls.
    plant.AddDataCache("money", 1);
    plant.AddDataCache("useTotalNum.Hammer", 1);
    plant.AddDataCache("money", 2);
    plant.AddDataCache("useTotalNum.Back", 4);
    plant.AddDataCache("useTotalNum.Hammer", 5);
    EXPECT_EQ(plant.CachedCount(), 3u);
    EXPECT_EQ(*plant.Cached("money"), 2);
    EXPECT_EQ(*plant.Cached("useTotalNum.Hammer"), 5);
    EXPECT_EQ(*plant.Cached("useTotalNum.Back"), 4);
}

TEST_F(ServerPlantTest, a_change_during_a_post_waits_in_a_second_batch_posted_after_the_first_succeeds) {
    PostBatchAt(0, 1);
    ASSERT_EQ(servlet.Waiting(), 1u);

    PostBatchAt(0.3, 2);
    EXPECT_EQ(plant.Queue().size(), 2u) << "the batch being posted takes no more changes";
    // The value 3 replaces the 2 in the waiting batch, so 2 is never posted.
    PostBatchAt(0.6, 3);
    ASSERT_EQ(plant.Queue().size(), 2u) << "the second batch, not being posted, takes later changes";
    EXPECT_EQ(plant.Queue().back().data.at("money"), 3);
    EXPECT_EQ(servlet.posts.size(), 1u) << "one post at a time";

    servlet.Answer(true);
    ASSERT_EQ(servlet.posts.size(), 2u) << "the next batch goes at once";
    EXPECT_EQ(servlet.posts[1].data.at("money"), 3);
    EXPECT_EQ(plant.Queue().size(), 1u);

    servlet.Answer(true);
    EXPECT_TRUE(plant.Queue().empty());
    EXPECT_FALSE(plant.Dequeuing());
}

TEST_F(ServerPlantTest, a_refused_batch_stays_first_and_is_posted_again_10_s_later) {
    PostBatchAt(0, 5);  // posted at 0.21
    servlet.Answer(false);
    EXPECT_EQ(plant.Queue().size(), 1u);

    PostBatchAt(5, 6);
    EXPECT_EQ(plant.Queue().size(), 2u) << "a change while the refused batch waits for its retry";
    // Refused at 0.21, the batch is due again at 10.21: this frame is just too early and the next
    // one just late enough.
    FrameAt(10.20);
    EXPECT_EQ(servlet.posts.size(), 1u);
    FrameAt(10.22);
    ASSERT_EQ(servlet.posts.size(), 2u);
    EXPECT_EQ(servlet.posts[1].data.at("money"), 5) << "the refused batch goes first";

    servlet.Answer(false);
    // The second refusal came at 10.22, so the wait starts anew and ends at 20.22.
    FrameAt(20.23);
    ASSERT_EQ(servlet.posts.size(), 3u) << "and keeps being retried";
    servlet.Answer(true);
    ASSERT_EQ(servlet.posts.size(), 4u);
    EXPECT_EQ(servlet.posts[3].data.at("money"), 6);
    servlet.Answer(true);
    EXPECT_TRUE(plant.Queue().empty());
}

TEST_F(ServerPlantTest, logging_out_idles_the_queue_and_keeps_its_batches_for_the_next_login) {
    PostBatchAt(0, 5);
    servlet.Answer(false);
    servlet.logined = false;
    // The retry falls due at 10.21; this frame runs it, finds no login and stops the queue instead
    // of posting.
    FrameAt(11);
    EXPECT_FALSE(plant.Dequeuing());
    EXPECT_EQ(plant.Queue().size(), 1u);
    EXPECT_EQ(servlet.posts.size(), 1u);

    servlet.logined = true;
    // The queue is idle by now and no retry is pending, so it has to be started by a call.
    plant.DequeueEnabled();
    ASSERT_EQ(servlet.posts.size(), 2u);
    EXPECT_EQ(servlet.posts[1].data.at("money"), 5);
}

TEST_F(ServerPlantTest, not_logged_in_a_save_schedules_one_push_that_sends_and_keeps_nothing) {
    servlet.logined = false;
    plant.Send("money", 1);
    plant.Send("money", 2);
    EXPECT_EQ(plant.CachedCount(), 0u);
    EXPECT_TRUE(plant.Sending());
    EXPECT_EQ(Utility::AppUtil::DelayCallBack().Count(), 1u) << "one push for both saves";

    FrameAt(0.21);
    EXPECT_FALSE(plant.Sending());
    EXPECT_TRUE(plant.Queue().empty());
    plant.DequeueEnabled();
    EXPECT_TRUE(servlet.posts.empty());
}

TEST_F(ServerPlantTest, a_plant_that_is_gone_gets_neither_its_push_nor_its_answer) {
    auto doomed = std::make_unique<ServerPlant>(servlet, "Doomed");
    doomed->Send("money", 1);
    FrameAt(0.21);
    ASSERT_EQ(servlet.Waiting(), 1u);
    // Leaves a push pending while the first post is still unanswered, so the plant is destroyed
    // with both outstanding.
    doomed->Send("money", 2);
    doomed.reset();
    EXPECT_EQ(Utility::AppUtil::DelayCallBack().Count(), 0u) << "its push left the delay list";
    servlet.Answer(false);  // must not reach it
    // Late enough for a retry, due at 10.21, to have shown itself as a second post.
    FrameAt(20);
    EXPECT_EQ(servlet.posts.size(), 1u);
}

// The stores outlive engines (tests make one after another): a push or a
// retry left on a dead engine's list must not block the queue for good.
TEST(ServerPlantEngineTest, a_push_or_retry_lost_with_its_engine_does_not_block_the_queue) {
    // Set up by hand rather than by SyncFixture, because the plant has to outlive one engine and
    // go on with another.
    pk::ManualClock clock;
    pk::MemoryPrefStore store;
    Utility::LocalStoreOperator::SetStore(&store);
    FakeServlet servlet;
    ServerPlant plant(servlet, "Bag");
    {
        pk::Engine first(clock);
        plant.Send("money", 1);
        clock.SetRealtime(0.3);
        first.Frame();
        ASSERT_EQ(servlet.Waiting(), 1u);
        servlet.Answer(false);  // retry due on this engine's list
        plant.Send("money", 2);  // push due on it too
        EXPECT_TRUE(plant.Sending());
        EXPECT_TRUE(plant.Dequeuing());
    }

    pk::Engine second(clock);
    // The clock still stands at 0.3, so this push is due at 0.5 and runs in the frame at 0.6. That
    // frame also posts the refused batch, long before its lost retry would have come at 10.3.
    plant.Send("money", 3);
    clock.SetRealtime(0.6);
    second.Frame();
    ASSERT_EQ(servlet.posts.size(), 2u);
    EXPECT_EQ(servlet.posts[1].data.at("money"), 1) << "the refused batch first";
    servlet.Answer(true);
    ASSERT_EQ(servlet.posts.size(), 3u);
    // The 2 was still in the cache when its push was lost, so the 3 overwrote it there.
    EXPECT_EQ(servlet.posts[2].data.at("money"), 3);
    Utility::LocalStoreOperator::SetStore(nullptr);
}

} // namespace
} // namespace sync_test
