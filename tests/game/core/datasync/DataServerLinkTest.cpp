/*
 * Drives the server link against a fake transport that records requests and ends them when told
 * to. Model setters feed the bag's queue, a later frame posts the gathered changes, and the chosen
 * answer decides whether the batch leaves the queue or stays. The link is also the servlet that
 * the bag asks about login, so logging in or out controls whether changes are queued at all. A
 * load runs the other way: it fetches, merges unsent changes over the answer, calls back, and only
 * then resumes posting.
 */
#include "SyncFixture.h"

#include "game/core/data/AssembleDB.h"
#include "game/core/data/LocalStoragePlant.h"
#include "game/core/data/sync/DataServerLink.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sync_test {
namespace {

constexpr const char* Url = "https://data.example.test/player";
// The last test searches the log for the token and the version, so neither may occur in ordinary
// log messages.
constexpr const char* Token = "tok-7f3a-SECRET";
constexpr const char* Version = "ver-9.9.9";

class DataServerLinkTest : public SyncFixture {
protected:
    // Order matters here: the link uses the transport and the bag uses the link, so each is
    // declared after what it depends on and destroyed before it.
    FakeTransport transport;
    DataServerLink link{&transport, Version};
    // With the empty name, stored and sent keys start with "Bag.", as the expectations below show.
    AssembleDB<Wallet> bag{link, std::make_unique<Utility::LocalStoragePlant>(), ""};
    Wallet& wallet = bag.RawData();

    DataServerLink::StoreList Stores() { return {&bag}; }
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    void LogIn() { ASSERT_TRUE(link.Login(Url, Token)); }

    // Keys are given without the model prefix, because Post adds it.
    static DataInfo Batch(std::initializer_list<std::pair<const char*, Json>> entries) {
        DataInfo info;
        for (const auto& [k, v] : entries) info.data.Set(k, v);
        return info;
    }
};

TEST_F(DataServerLinkTest, a_batch_is_posted_as_one_json_object_with_the_three_headers) {
    LogIn();
    link.Post("Bag", Batch({{"money", 120}, {"useTotalNum.Hammer", 3}}), nullptr);
    link.HttpGet(nullptr);
    ASSERT_EQ(transport.sent.size(), 2u);

    // Comparing vectors checks the order of the headers as well as their content. The fetch sends
    // the same three, even though its body is empty.
    const std::vector<HttpRequest::Header> headers = {
        {"client-version", Version}, {"Content-Type", "application/json"}, {"Authorization", "Bearer tok-7f3a-SECRET"}};
    const FakeTransport::Sent& post = transport.sent[0];
    EXPECT_EQ(post.method, HttpMethod::Post);
    EXPECT_EQ(post.url, Url);
    EXPECT_FALSE(post.keepAlive);
    EXPECT_TRUE(post.disableCache);
    EXPECT_EQ(post.headers, headers);
    // The body is one flat object. The model name is put before each key, so money becomes
    // Bag.money, and the dot in useTotalNum.Hammer does not create a nested object.
    EXPECT_EQ(post.body, R"({"Bag.money":120,"Bag.useTotalNum.Hammer":3})");

    const FakeTransport::Sent& get = transport.sent[1];
    EXPECT_EQ(get.method, HttpMethod::Get);
    EXPECT_EQ(get.url, Url);
    EXPECT_FALSE(get.keepAlive);
    EXPECT_TRUE(get.disableCache);
    EXPECT_EQ(get.headers, headers);
    EXPECT_TRUE(get.body.empty());
}

TEST_F(DataServerLinkTest, a_post_is_accepted_only_by_a_success_status_with_code_1_and_each_end_is_logged) {
    using S = HttpRequestState;
    struct Case {
        const char* name;
        HttpOutcome outcome;
        bool accepted;
        const char* log;  // nullptr: nothing logged
        pk::LogLevel level;
    };
    const auto answer = FakeTransport::Answer;
    // The log describes the HTTP exchange, while acceptance also depends on the code in the body:
    // code 0 is logged as finished successfully and still refused. For the 503 answer only the
    // body's length is logged, 10 bytes for {"code":1}, since a body may repeat what the request
    // sent.
    const Case cases[] = {
        {"code 1", answer(200, R"({"code":1})"), true, "====HTTPMgr.Request finished Successfully", pk::LogLevel::Info},
        {"code 0", answer(200, R"({"code":0,"data":{}})"), false, "====HTTPMgr.Request finished Successfully",
         pk::LogLevel::Info},
        {"no code", answer(200, R"({"data":{}})"), false, "====HTTPMgr.Request finished Successfully",
         pk::LogLevel::Info},
        {"not JSON", answer(200, "<html>oops</html>"), false, "DataServerLink.Post: the answer is not JSON",
         pk::LogLevel::Error},
        {"code of the wrong kind", answer(200, R"({"code":"1"})"), false, "its code is not a number",
         pk::LogLevel::Error},
        {"error status", answer(503, R"({"code":1})"), false,
         "Request finished Successfully, but the server sent an error. Status Code: 503-Server Error Message: (10 "
         "bytes, not logged)",
         pk::LogLevel::Warning},
        {"transport error", {S::Error, std::nullopt, "connection refused"}, false,
         "Request Finished with Error! connection refused", pk::LogLevel::Error},
        {"transport error without a reason", {S::Error, std::nullopt, ""}, false,
         "Request Finished with Error! No Exception", pk::LogLevel::Error},
        {"aborted", {S::Aborted, std::nullopt, ""}, false, "Request Aborted!", pk::LogLevel::Warning},
        {"connection timed out", {S::ConnectionTimedOut, std::nullopt, ""}, false, "Connection Timed Out!",
         pk::LogLevel::Error},
        {"processing timed out", {S::TimedOut, std::nullopt, ""}, false, "Processing the request Timed Out!",
         pk::LogLevel::Error},
        {"any other end", {S::Processing, std::nullopt, ""}, false, nullptr, pk::LogLevel::Info},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> answers;
        link.Post("Bag", Batch({{"money", 1}}), [&](bool accepted) { answers.push_back(accepted); });
        // Capturing starts after the post, so only lines logged by the request's end count. The
        // case that expects an empty log depends on this.
        pk::Log::Capture log;
        transport.EndLast(c.outcome);
        // Comparing the whole list also proves that the callback ran exactly once.
        EXPECT_EQ(answers, std::vector<bool>{c.accepted});
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log, c.level));
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST_F(DataServerLinkTest, the_fetch_hands_on_the_data_only_for_a_success_status_with_code_1) {
    struct Case {
        HttpOutcome outcome;
        bool hasData;
    };
    // An empty map and no data mean different things. Code 1 without a data member is a valid
    // answer that yields an empty map, whereas data holding an array is rejected despite the good
    // status and code.
    const Case cases[] = {
        {FakeTransport::Answer(200, R"({"code":1,"data":{"Bag":{"money":5}}})"), true},
        {FakeTransport::Answer(200, R"({"code":1})"), true},  // an empty map: the server knows nothing of us
        {FakeTransport::Answer(200, R"({"code":2,"data":{"Bag":{}}})"), false},
        {FakeTransport::Answer(200, R"({"code":1,"data":[1]})"), false},
        {FakeTransport::Answer(404, R"({"code":1,"data":{}})"), false},
        {{HttpRequestState::TimedOut, std::nullopt, ""}, false},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.Response ? c.outcome.Response->DataAsText : "timed out");
        int calls = 0;
        std::optional<DataInfo::Map> got;
        link.HttpGet([&](std::optional<DataInfo::Map> data) {
            ++calls;
            got = std::move(data);
        });
        transport.EndLast(c.outcome);
        // A callback given no data and a callback never made would both leave got empty, so the
        // call count tells them apart.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got.has_value(), c.hasData);
    }
}

TEST_F(DataServerLinkTest, remote_saves_of_a_model_reach_the_transport_as_one_post_and_leave_the_queue_once_taken) {
    LogIn();
    wallet.Money(100);
    wallet.UseTotalNum.Set("Hammer", 3, true);
    // The second value replaces the first within the same batch, and money keeps its place ahead
    // of the Hammer entry.
    wallet.Money(120);
    wallet.Note("local only");
    FrameAt(0.21);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].body, R"({"Bag.money":120,"Bag.useTotalNum.Hammer":3})");
    // Sending does not remove the batch. It stays queued until the server accepts it, so a refused
    // or lost post can be repeated.
    EXPECT_EQ(bag.GetServer().Queue().size(), 1u);

    transport.End(0, FakeTransport::Answer(200, R"({"code":1})"));
    EXPECT_TRUE(bag.GetServer().Queue().empty());
    EXPECT_FALSE(bag.GetServer().Dequeuing());
}

TEST_F(DataServerLinkTest, nobody_logged_in_nothing_is_cached_queued_or_sent_and_the_load_is_local) {
    store.SetInt("Bag.money", 7);
    bool loaded = false;
    // Without a login there is nothing to wait for: the load reads the store and calls back before
    // it returns.
    link.LoadData(Stores(), [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(wallet.Money(), 7);

    wallet.Money(8);
    wallet.UseTotalNum.Set("Hammer", 1, true);
    EXPECT_EQ(bag.GetServer().CachedCount(), 0u);
    EXPECT_TRUE(bag.GetServer().Sending()) << "the push is scheduled all the same";
    // The first frame gives the scheduled push its chance and the second allows for a late one, so
    // an empty transport means nothing was held back for later.
    FrameAt(0.21);
    FrameAt(30);
    EXPECT_TRUE(bag.GetServer().Queue().empty());
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_TRUE(link.MergedData().empty());
    EXPECT_EQ(store.GetInt("Bag.money"), 8) << "the local store works as ever";
}

TEST_F(DataServerLinkTest, the_logged_in_load_merges_unsent_changes_keeps_local_values_then_calls_back_then_posts) {
    LogIn();
    wallet.Money(120);
    FrameAt(0.21);
    transport.End(0, FakeTransport::Answer(500, ""));  // refused, kept
    // Logging out before the retry leaves the refused batch in the queue with no request under
    // way. The load that follows thus starts with an unsent money of 120.
    link.Logout();
    FrameAt(10.3);  // the retry finds nobody logged in: the queue idles
    ASSERT_EQ(bag.GetServer().Queue().size(), 1u);
    LogIn();

    std::size_t sentAtCallback = 0;
    // The callback records how many requests had been sent when it ran. A 0 means it has not run
    // yet, and a 2, for the refused post and the fetch, shows that it ran before the queue posted
    // again.
    link.LoadData(Stores(), [&] { sentAtCallback = transport.sent.size(); });
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[1].method, HttpMethod::Get);
    EXPECT_EQ(sentAtCallback, 0u) << "the callback waits for the fetch";

    transport.End(1, FakeTransport::Answer(200, R"({"code":1,"data":{"Bag":{"money":50,"note":"srv"},"User":{}}})"));
    EXPECT_EQ(sentAtCallback, 2u);
    ASSERT_EQ(transport.sent.size(), 3u) << "the queue starts after the callback";
    EXPECT_EQ(transport.sent[2].body, R"({"Bag.money":120})");
    // Parsing both sides makes the comparison independent of key order. The unsent 120 wins over
    // the server's 50, and the server's note is kept because no queued change touches it.
    EXPECT_EQ(nlohmann::json::parse(link.MergedData().at("Bag")),
              nlohmann::json::parse(R"({"money":120,"note":"srv"})"));
    EXPECT_EQ(wallet.Money(), 120);
    EXPECT_EQ(wallet.Note(), "") << "the server's values are not applied to the model";
}

TEST_F(DataServerLinkTest, a_failed_fetch_falls_back_to_the_local_load) {
    // The first answer has a success status but its JSON is cut off; the second request ends with
    // no response at all.
    for (const HttpOutcome& outcome : {FakeTransport::Answer(200, "{\"code\":1,\"data\":"),
                                       HttpOutcome{HttpRequestState::ConnectionTimedOut, std::nullopt, ""}}) {
        store.SetInt("Bag.money", 7);
        LogIn();
        bool loaded = false;
        link.LoadData(Stores(), [&] { loaded = true; });
        transport.EndLast(outcome);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(wallet.Money(), 7);
        EXPECT_TRUE(link.MergedData().empty());
    }
}

TEST_F(DataServerLinkTest, login_refuses_an_address_or_token_that_would_expose_the_token) {
    struct Case {
        const char* url;
        const char* token;
        bool ok;
    };
    // Plain http is accepted only for the loopback hosts, and the host is compared in full, so
    // 127.0.0.1.example.test does not pass for 127.0.0.1. The scheme may be in capitals.
    // Credentials inside the address, an empty host, an empty token and a token with a line break,
    // which could start another header, are refused.
    const Case cases[] = {
        {"https://data.example.test/p", Token, true},
        {"HTTPS://data.example.test", Token, true},
        {"http://127.0.0.1:8080/p", Token, true},
        {"http://localhost/p", Token, true},
        {"http://[::1]:9000/p", Token, true},
        {"http://data.example.test/p", Token, false},
        {"http://127.0.0.1.example.test/p", Token, false},
        {"ftp://data.example.test/p", Token, false},
        {"https://user:pw@data.example.test/p", Token, false},
        {"https:///p", Token, false},
        {"", Token, false},
        {"https://data.example.test/p", "", false},
        {"https://data.example.test/p", "tok\r\nX-Evil: 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + std::string(" / ") + c.token);
        pk::Log::Capture log;
        EXPECT_EQ(link.Login(c.url, c.token), c.ok);
        // All cases share one link, so this also proves that a refused login ends the session
        // opened by an earlier accepted one.
        EXPECT_EQ(link.Logined(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(log.Contains("staying logged out", pk::LogLevel::Error));
            // Every text contains the empty string, so the search would be meaningless for an
            // empty token.
            if (*c.token) {
                EXPECT_FALSE(log.Contains(c.token));
            }
        }
    }
}

TEST_F(DataServerLinkTest, no_log_line_carries_a_header_or_the_token) {
    // The capture opens before the login so that the login's own log lines are searched too.
    pk::Log::Capture log;
    const std::string echo = std::string("Authorization: Bearer ") + Token + " client-version: " + Version;
    LogIn();
    // Posts through the queue, ended every way the client can end them,
    // with bodies that echo the request's credentials.
    const HttpOutcome outcomes[] = {
        FakeTransport::Answer(200, R"({"code":1})"),
        FakeTransport::Answer(401, echo),
        FakeTransport::Answer(200, echo),
        FakeTransport::Answer(200, R"({"code":")" + echo + "\"}"),
        {HttpRequestState::Error, std::nullopt, "connection reset"},
        {HttpRequestState::Aborted, std::nullopt, ""},
        {HttpRequestState::ConnectionTimedOut, std::nullopt, ""},
        {HttpRequestState::TimedOut, std::nullopt, ""},
    };
    double now = 0;
    for (const HttpOutcome& outcome : outcomes) {
        // The write has to be timed at the start of the round. The frame 11 seconds later then
        // either pushes it or retries a batch that an earlier round left refused.
        clock.SetRealtime(now);
        wallet.Money(static_cast<std::int32_t>(now));
        now += 11;  // past any retry
        FrameAt(now);
        ASSERT_FALSE(transport.sent.empty());
        transport.EndLast(outcome);
    }
    // Fetches, and a load whose fetch fails.
    link.HttpGet(nullptr);
    transport.EndLast(FakeTransport::Answer(403, echo));
    link.HttpGet(nullptr);
    transport.EndLast(FakeTransport::Answer(200, echo));
    // This answer is well-formed JSON, but Bag holds a string where a model's fields belong.
    link.LoadData(Stores(), nullptr);
    transport.EndLast(FakeTransport::Answer(200, R"({"code":1,"data":{"Bag":")" + echo + "\"}}"));
    // A token that would smuggle a header is refused before anything is sent.
    const std::size_t before = transport.sent.size();
    // Starting from true, a false at the end proves that the callback ran, without any request
    // being sent, and was given no data.
    bool fetched = true;
    link.HttpGet(std::string(Token) + "\r\nX-Evil: 1", [&](std::optional<DataInfo::Map> data) { fetched = data.has_value(); });
    EXPECT_EQ(transport.sent.size(), before);
    EXPECT_FALSE(fetched);
    // Both logins are refused, one for plain http to a remote host and one for the line break.
    // Only their log lines matter here, so the results are ignored.
    link.Login("http://data.example.test", Token);
    link.Login(Url, std::string(Token) + "\n");

    // With an empty log the loop below would pass without checking anything.
    ASSERT_GT(log.Entries().size(), 10u) << "the runs above did log";
    for (const pk::Log::Entry& e : log.Entries()) {
        SCOPED_TRACE(e.text);
        // Looking for a fragment of the token as well catches a copy that was shortened or partly
        // masked.
        for (const char* secret : {Token, "SECRET", "Bearer", "Authorization", "client-version", "Content-Type",
                                   "application/json", Version})
            EXPECT_EQ(e.text.find(secret), std::string::npos) << secret;
    }
}

} // namespace
} // namespace sync_test
