/*
 * Checks how ServerPlant::GetRemoteData lays the changes still waiting in the queue over the JSON
 * the server sent. A helper builds the queue one batch per push by moving the manual clock, and
 * the servlet is never told to answer here, so each batch is still queued when the merge runs. One
 * test compares merged results with expected JSON; the other passes bodies that hold no JSON
 * object and expects no result, one logged error and an unchanged queue.
 */
#include "SyncFixture.h"

#include "game/core/data/ServerPlant.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sync_test {
namespace {

using Batch = std::vector<std::pair<std::string, Json>>;

class RemoteMergeTest : public SyncFixture {
protected:
    FakeServlet servlet;
    // Shared by the Queue calls of one test and never set back, so the plant of a later case
    // starts at the time the last case reached.
    double now = 0;

    // Each batch is pushed while the one before it is still being posted,
    // so every batch stays a batch of its own.
    void Queue(ServerPlant& plant, const std::vector<Batch>& batches) {
        for (const Batch& batch : batches) {
            clock.SetRealtime(now);
            for (const auto& [key, value] : batch) plant.AddDataCache(key, value);
            plant.Send();
            // A step of 0.25 s is longer than the 0.2 s a push waits, so the next frame runs it: a
            // batch cached at 0.25 is queued at 0.5.
            now += 0.25;
            FrameAt(now);
        }
        ASSERT_EQ(plant.Queue().size(), batches.size());
    }
};

TEST_F(RemoteMergeTest, queued_changes_are_written_over_the_servers_data) {
    struct Case {
        const char* name;
        const char* server;
        std::vector<Batch> batches;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing queued: the server's data as it came", R"({"money":5})", {}, R"({"money":5})"},
        // The merge policy is recorded and not read: money is declared Max,
        // and the queued lower value still wins.
        {"a queued value replaces the server's", R"({"money":500,"note":"x"})", {{{"money", 120}}},
         R"({"money":120,"note":"x"})"},
        {"a later batch wins over an earlier one", R"({})", {{{"money", 1}}, {{"money", 2}}}, R"({"money":2})"},
        {"a new key is added", R"({"money":5})", {{{"note", "n"}}}, R"({"money":5,"note":"n"})"},
        {"an entry key writes into its nested object", R"({"useTotalNum":{"Hammer":1,"Back":2}})",
         {{{"useTotalNum.Hammer", 3}}}, R"({"useTotalNum":{"Hammer":3,"Back":2}})"},
        {"a nested object kept as JSON text stays text", R"({"useTotalNum":"{\"Back\":2}"})",
         {{{"useTotalNum.Hammer", 3}}}, R"({"useTotalNum":"{\"Back\":2,\"Hammer\":3}"})"},
        {"a missing nested object is made", R"({"money":1})", {{{"useTotalNum.Hammer", 3}}},
         R"({"money":1,"useTotalNum":{"Hammer":3}})"},
        {"a value that is no object is replaced by one", R"({"useTotalNum":7})", {{{"useTotalNum.Hammer", 3}}},
         R"({"useTotalNum":{"Hammer":3}})"},
        {"every full stop goes one level deeper", R"({"a":{"b":{"d":0}}})", {{{"a.b.c", 1}}, {{"a.x", true}}},
         R"({"a":{"b":{"d":0,"c":1},"x":true}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerPlant plant(servlet, "Bag");
        Queue(plant, c.batches);
        const std::optional<std::string> merged = plant.GetRemoteData(c.server);
        ASSERT_TRUE(merged.has_value());
        // Both sides are parsed, so spacing and key order in the merged text do not count, except
        // inside a nested object kept as text, which is compared as a plain string.
        EXPECT_EQ(nlohmann::json::parse(*merged), nlohmann::json::parse(c.expected)) << *merged;
    }
}

TEST_F(RemoteMergeTest, server_data_that_is_no_json_object_is_a_logged_error_and_nothing_is_merged) {
    ServerPlant plant(servlet, "Bag");
    Queue(plant, {{{"money", 1}}});
    for (const char* body : {"", "not json", "[1,2]", "\"secret-text\"", R"({"money":)"}) {
        SCOPED_TRACE(body);
        pk::Log::Capture log;
        EXPECT_EQ(plant.GetRemoteData(body), std::nullopt);
        // The capture is new for each body, so this counts the lines of a single call.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, pk::LogLevel::Error);
        EXPECT_TRUE(log.Contains("nothing merged"));
        if (*body) {
            EXPECT_FALSE(log.Contains(body)) << "the body is not quoted";
        }
    }
    EXPECT_EQ(plant.Queue().size(), 1u) << "the queue is untouched";
}

} // namespace
} // namespace sync_test
