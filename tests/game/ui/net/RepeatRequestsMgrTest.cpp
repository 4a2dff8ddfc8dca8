/*
 * Exercises keyed requests with time-outs and resends, using a real curl client against a local
 * server. Two kinds of time are kept apart: network traffic takes real time, while deadlines move
 * only when Checks advances the manual clock by a second. A test usually waits with Served until
 * the server has the request, then steps the clock and counts the callbacks collected in got. The
 * client is installed globally for the life of the fixture.
 */
#include "game/ui/net/RepeatRequestsMgr.h"
#include "tests/platform/net/HttpPump.h"
#include "tests/support/LocalHttpServer.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace {
using pk::test::LocalHttpServer;

// One call of the callback; who tells which registration's callback was used.
struct Got {
    std::string who;
    RequestState state;
    std::string text;
    bool response;
};

struct RepeatRequestsMgrTest : ::testing::Test {
    LocalHttpServer server;
    std::shared_ptr<pk::CurlHttpClient> client = std::make_shared<pk::CurlHttpClient>();
    pk::ManualClock clock;
    // Must stay below clock, from which it is built: members are initialised in the order they are
    // declared.
    pk::Engine engine{clock};
    std::vector<Got> got;

    RepeatRequestsMgrTest() {
        pk::HttpClient::Install(client);
        pk::HttpClient::Attach(engine);
        engine.Frame();
    }
    ~RepeatRequestsMgrTest() override { pk::HttpClient::Install(nullptr); }

    RepeatRequestsMgr& Mgr() { return RepeatRequestsMgr::Instance(); }
    SingleHttp::ResultCallback Record(std::string who = "") {
        // The text is copied into a string of its own, so a Got stays valid after the callback's
        // ResultInfo is gone. The lambda holds the fixture's this pointer and must not be called
        // once the fixture is destroyed.
        return [this, who](const ResultInfo& r) { got.push_back({who, r.State, std::string(r.Text()), r.Response != nullptr}); };
    }
    // Frames without time passing (no check runs) until done() holds; false
    // after ten seconds of real time.
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            client->Wait(5);
            engine.Frame();
        }
        return true;
    }
    // What the client has already ended is delivered.
    void Settle() {
        for (int i = 0; i < 3; ++i) engine.Frame();
    }
    // One deadline check per call, each followed by the deliveries it causes.
    void Checks(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1);
            engine.Frame();
            Settle();
        }
    }
    // Waits for at least count requests, so it cannot show that there were no more; tests that
    // need an exact number compare RequestCount themselves.
    bool Served(const std::string& path, std::size_t count) {
        return Until([&] { return server.RequestCount(path) >= count; });
    }
};

TEST_F(RepeatRequestsMgrTest, an_answer_reaches_the_callback_and_leaves_the_key_idle) {
    server.Serve("/a", "yes");
    // An empty key is refused with null.
    EXPECT_EQ(Mgr().Create("", pk::HttpMethod::Get, server.Url("/a"), Record()), nullptr);
    auto http = Mgr().Create("a", pk::HttpMethod::Get, server.Url("/a"), Record());
    ASSERT_TRUE(http);
    EXPECT_EQ(http->Key, "a");
    http->AddCustomTimeout(2);
    Checks(1);  // counted from registration
    http->Send();
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].state, RequestState::Success);
    EXPECT_EQ(got[0].text, "yes");
    EXPECT_EQ(server.Requests()[0].Header("client-version"), SingleHttp::AppVersion());

    // Answered: no deadline runs until the caller sends it again.
    Checks(4);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(server.RequestCount("/a"), 1u);
    EXPECT_EQ(Mgr().GetHttp("a"), http) << "an answer keeps the key";

    // Sent again, it has its whole time-out: the answer reset the count.
    server.Stall("/a");
    http->Send();
    // The time-out is 2, and one check was already spent before the first Send. Had that count
    // survived the answer, this check would reach 2 and fail the request; instead it takes the
    // second one.
    Checks(1);
    EXPECT_EQ(got.size(), 1u);
    Checks(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].state, RequestState::Fail);
}

// With a time-out of 3 and an interval of 2, counted in checks: failure at 3, resend at 5, second
// failure at 8, next resend at 10.
TEST_F(RepeatRequestsMgrTest, a_silent_request_fails_at_its_timeout_and_is_sent_again_after_the_interval) {
    server.Stall("/s");
    auto http = Mgr().Create("s", pk::HttpMethod::Get, server.Url("/s"), Record(), 2);
    http->AddCustomTimeout(3).Send();
    // The clock must not move before the server has the request; a request aborted before arriving
    // would not be counted, and the wait for a second one below would be off.
    ASSERT_TRUE(Served("/s", 1));
    Checks(2);
    EXPECT_TRUE(got.empty());
    Checks(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].state, RequestState::Fail);
    EXPECT_FALSE(got[0].response);
    EXPECT_EQ(Mgr().GetHttp("s"), http) << "a failure keeps the key";
    EXPECT_EQ(client->Pending(), 0u) << "the failed request was aborted";

    Checks(1);
    EXPECT_FALSE(http->IsRequesting()) << "sent again before its interval";
    Checks(1);
    EXPECT_TRUE(http->IsRequesting());
    ASSERT_TRUE(Served("/s", 2));
    EXPECT_EQ(got.size(), 1u) << "the abort's completion reached the callback";

    // The resend starts the count afresh: the second failure comes a whole
    // time-out later.
    Checks(2);
    EXPECT_EQ(got.size(), 1u);
    Checks(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].state, RequestState::Fail);

    // Once the server answers, the resent request's result reaches the callback.
    server.Serve("/s", "back");
    // These are checks 9 and 10, the interval after the second failure. The request goes out on
    // the latter and now meets a server that answers.
    Checks(2);
    ASSERT_TRUE(Until([&] { return got.size() == 3; }));
    EXPECT_EQ(got[2].state, RequestState::Success);
    EXPECT_EQ(got[2].text, "back");
}

TEST_F(RepeatRequestsMgrTest, abort_forgets_the_key_and_nothing_is_sent_again) {
    server.Stall("/s");
    auto http = Mgr().Create("s", pk::HttpMethod::Get, server.Url("/s"), Record());
    http->AddCustomTimeout(1).Send();
    ASSERT_TRUE(Served("/s", 1));
    // Unlike a time-out, this abort is silent: got stays empty, with no Aborted result either.
    Mgr().Abort("s");
    EXPECT_EQ(Mgr().GetHttp("s"), nullptr);
    Settle();
    EXPECT_FALSE(http->IsRequesting());
    // Four checks go well past the time-out of 1, so a deadline still running for the forgotten
    // key would show up as a Fail in got.
    Checks(4);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(http->IsRequesting());
    EXPECT_EQ(server.RequestCount("/s"), 1u);

    // The key given again is a new request, answered on its own.
    server.Serve("/s", "new");
    auto fresh = Mgr().Create("s", pk::HttpMethod::Get, server.Url("/s"), Record("fresh"));
    EXPECT_NE(fresh, http);
    fresh->Send();
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    EXPECT_EQ(got[0].who, "fresh");
    EXPECT_EQ(got[0].text, "new");
}

// The same object comes back each time, with its first method and URL. Only a call with the
// matching method replaces the callback and the interval, so "second" and 3 hold, not "post" and
// 5.
TEST_F(RepeatRequestsMgrTest, a_same_method_key_replaces_callback_and_interval_another_method_changes_nothing) {
    server.Stall("/s");
    auto http = Mgr().Create("k", pk::HttpMethod::Get, server.Url("/s"), Record("first"), 1);
    EXPECT_EQ(Mgr().Create("k", pk::HttpMethod::Get, server.Url("/other"), Record("second"), 3), http);
    EXPECT_EQ(Mgr().Create("k", pk::HttpMethod::Post, server.Url("/other"), Record("post"), 5), http);
    EXPECT_EQ(http->Type, pk::HttpMethod::Get);
    EXPECT_EQ(http->Request().url, server.Url("/s"));

    http->AddCustomTimeout(1).Send();
    ASSERT_TRUE(Served("/s", 1));
    Checks(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].who, "second");
    // The failure came at check 1, so the interval of 3 ends at check 4. With the first interval
    // of 1 the request would be resent at check 2 and fail again at check 3, idle once more; that
    // is why the number of results is checked beside IsRequesting.
    Checks(2);
    EXPECT_FALSE(http->IsRequesting()) << "the interval of the first registration or of the other method";
    EXPECT_EQ(got.size(), 1u) << "sent again and failed within the interval";
    // This is check 4. An interval of 5 would keep the request idle until check 6.
    Checks(1);
    EXPECT_TRUE(http->IsRequesting());
}

struct IntervalCase {
    const char* name;
    float given;
    int checks;  // from the failure to the resend
};
// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class RepeatIntervals : public RepeatRequestsMgrTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(RepeatIntervals, an_ended_key_is_sent_again_after_at_least_a_second) {
    server.Stall("/s");
    auto http = Mgr().Create("s", pk::HttpMethod::Get, server.Url("/s"), Record(), GetParam().given);
    http->AddCustomTimeout(1).Send();
    ASSERT_TRUE(Served("/s", 1));
    Checks(1);
    ASSERT_EQ(got.size(), 1u);
    // For a count of 1 this runs no check at all, and the lines below look at the state right
    // after the failure.
    Checks(GetParam().checks - 1);
    EXPECT_FALSE(http->IsRequesting());
    EXPECT_EQ(got.size(), 1u) << "sent again and failed within the interval";
    Checks(1);
    EXPECT_TRUE(http->IsRequesting());
    EXPECT_TRUE(Served("/s", 2));
}

// Checks come a whole second apart, so an interval ends on the first check that reaches it: 2.5 is
// passed at check 3, and 0 and 0.5 both wait for check 1. The case names become part of the test
// names, where GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Given, RepeatIntervals,
                         ::testing::Values(IntervalCase{"zero", 0, 1}, IntervalCase{"half_a_second", 0.5f, 1}, IntervalCase{"one", 1, 1},
                                           IntervalCase{"two_and_a_half", 2.5f, 3}, IntervalCase{"four", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
