/*
 * Checks how SingleHttp turns its chained settings into a client request and the client's outcomes
 * into a ResultInfo. Most tests send to a local server through a real curl client, then pump that
 * client with WaitFor until the callback has filled results. The client is installed globally by
 * the fixture and taken out again at its end, so requests must be sent while the fixture lives.
 */
#include "game/ui/net/SingleHttp.h"
#include "tests/platform/net/HttpPump.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using pk::test::LocalHttpServer;

struct SingleHttpTest : ::testing::Test {
    LocalHttpServer server;
    std::shared_ptr<pk::CurlHttpClient> client = std::make_shared<pk::CurlHttpClient>();
    std::vector<ResultInfo> results;

    SingleHttpTest() { pk::HttpClient::Install(client); }
    ~SingleHttpTest() override { pk::HttpClient::Install(nullptr); }

    SingleHttp::ResultCallback Record() {
        return [this](const ResultInfo& r) { results.push_back(r); };
    }
    // Returns as soon as count results are in, so it does not notice a surplus; tests that care
    // compare the size afterwards.
    bool WaitFor(std::size_t count, double seconds = 10) {
        return pk::test::PumpUntil(*client, [&] { return results.size() >= count; }, seconds);
    }
};

TEST_F(SingleHttpTest, a_get_reports_success_with_its_key_tag_and_text) {
    server.Serve("/cfg.json", R"({"a":1})", "application/json");
    // Nobody keeps the returned handle, so the request has to live until its answer without the
    // caller's help. The tag is wrapped in std::string because any_cast needs the exact type: a
    // bare "t" would be held as const char* and the cast below would throw.
    SingleHttp::CreateGet(server.Url("/cfg.json"), Record())->AddKey("cfg").AddTag(std::string("t")).Send();
    ASSERT_TRUE(WaitFor(1));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].State, RequestState::Success);
    EXPECT_EQ(results[0].Key, "cfg");
    EXPECT_EQ(std::any_cast<std::string>(results[0].Tag), "t");
    EXPECT_EQ(results[0].Text(), R"({"a":1})");
}

// An answer with an error status still carries its response, so callers can read the 500 or 404. A
// transfer that breaks off or times out has none.
TEST_F(SingleHttpTest, failures_and_aborts_map_onto_the_three_states) {
    server.Fail("/500", 500);
    server.Stall("/stall");
    server.CutShort("/cut", std::string(5000, 'c'), 100);
    struct Case {
        const char* name;
        std::string path;
        RequestState state;
        int status;  // of the attached response; 0: none attached
    };
    const Case cases[] = {
        {"server error", "/500", RequestState::Fail, 500},
        {"not found", "/none", RequestState::Fail, 404},
        {"cut short", "/cut", RequestState::Fail, 0},
        {"stalled past the time-out", "/stall", RequestState::Fail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, WaitFor(1) would return at once on the previous case's result.
        results.clear();
        SingleHttp::CreateGet(server.Url(c.path), Record())->Timeout(0.3).Send();
        ASSERT_TRUE(WaitFor(1));
        EXPECT_EQ(results[0].State, c.state);
        if (c.status) {
            ASSERT_TRUE(results[0].Response);
            EXPECT_EQ(results[0].Response->statusCode, c.status);
        } else {
            EXPECT_FALSE(results[0].Response);
        }
    }
}

TEST_F(SingleHttpTest, force_abort_reports_aborted_once) {
    server.Stall("/stall");
    auto http = SingleHttp::CreateGet(server.Url("/stall"), Record());
    http->Send();
    EXPECT_TRUE(http->IsRequesting());
    http->ForceAbort();
    // The second call comes before any poll has delivered the first abort.
    http->ForceAbort();
    ASSERT_TRUE(WaitFor(1));
    // WaitFor stops at the first result; these polls give a second one the chance to appear.
    for (int i = 0; i < 5; ++i) client->Poll();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].State, RequestState::Aborted);
    EXPECT_FALSE(http->IsRequesting());
}

TEST_F(SingleHttpTest, a_request_already_requesting_is_not_sent_twice) {
    server.Serve("/a", "a");
    auto http = SingleHttp::CreateGet(server.Url("/a"), Record());
    http->Send();
    // Nothing is pumped between the two calls, so the first request is still under way when the
    // second is made.
    http->Send();
    ASSERT_TRUE(WaitFor(1));
    // A duplicate may still be on its way when the first answer arrives.
    ASSERT_TRUE(pk::test::PumpUntil(*client, [&] { return client->Pending() == 0; }));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(server.RequestCount("/a"), 1u);
}

TEST_F(SingleHttpTest, only_create_adds_the_version_header) {
    server.Serve("/v", "v");
    SingleHttp::CreateGet(server.Url("/v"), Record())->Send();
    SingleHttp::CreatePost(server.Url("/v"), Record())->Send();
    SingleHttp::Create(pk::HttpMethod::Get, server.Url("/v"), Record())->Send();
    ASSERT_TRUE(WaitFor(3));
    std::vector<std::pair<std::string, std::string>> seen;
    // A dash marks a request that came without the header.
    for (const auto& r : server.Requests()) seen.emplace_back(r.method, r.HasHeader("client-version") ? r.Header("client-version") : "-");
    // The three requests run at the same time and may arrive in any order. Sorted, the dash comes
    // before digits and letters, so the GET without the header is listed first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"GET", "-"}, {"GET", SingleHttp::AppVersion()}, {"POST", "-"}}));
    EXPECT_FALSE(SingleHttp::AppVersion().empty());
}

TEST_F(SingleHttpTest, bodies_and_forms_reach_the_server_encoded) {
    server.Serve("/p", "ok");
    SingleHttp::CreatePost(server.Url("/p"), Record())->AddParameter(R"({"n":"é"})").Send();
    SingleHttp::CreatePost(server.Url("/p"), Record())
        ->AddParameter("user name", "a&b=c")
        .AddParameter("k", "ü~", true)
        .AddHeader("X-Extra", "1")
        .Send();
    ASSERT_TRUE(WaitFor(2));
    std::vector<std::string> bodies;
    std::string formType;
    for (const auto& r : server.Requests()) {
        bodies.push_back(r.body);
        // Arrival order is not fixed, so the form is recognised by how its body begins.
        if (r.body.starts_with("user")) formType = r.Header("content-type");
    }
    std::sort(bodies.begin(), bodies.end());
    // In the form a space becomes "+", "&" and "=" become %26 and %3D, and "ü" is escaped as its
    // two UTF-8 bytes, C3 and BC, while "~" stays. The JSON body arrives unchanged. "u" sorts
    // before "{", so the form comes first.
    EXPECT_EQ(bodies, (std::vector<std::string>{"user+name=a%26b%3Dc&k=%C3%BC~", R"({"n":"é"})"}));
    EXPECT_EQ(formType, "application/x-www-form-urlencoded");
}

TEST_F(SingleHttpTest, the_switches_reach_the_client_request_at_send) {
    server.Serve("/s", "s");
    auto http = SingleHttp::CreateGet(server.Url("/s"), Record());
    EXPECT_EQ(http->CustomTimeout, 100);
    http->Timeout(7).ConnectTimeout(3).KeepAlive(true).DisableCache(false).AddCustomTimeout(4);
    EXPECT_EQ(http->Request().timeoutSeconds, 60) << "applied only when sent";
    http->Send();
    EXPECT_EQ(http->Request().timeoutSeconds, 7);
    EXPECT_EQ(http->Request().connectTimeoutSeconds, 3);
    EXPECT_TRUE(http->Request().keepAlive);
    EXPECT_FALSE(http->Request().disableCache);
    EXPECT_EQ(http->CustomTimeout, 4);
    ASSERT_TRUE(WaitFor(1));
    // DisableCache(false) shows on the wire as a missing header.
    EXPECT_FALSE(server.Requests()[0].HasHeader("cache-control"));
}

TEST_F(SingleHttpTest, without_a_network_client_the_request_fails) {
    pk::HttpClient::Install(nullptr);
    SingleHttp::CreateGet("http://127.0.0.1:1/x", Record())->Send();
    // Even with no client installed, Current() gives something to poll, and after one poll the
    // failure has been reported.
    pk::HttpClient::Current().Poll();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].State, RequestState::Fail);
}

} // namespace
