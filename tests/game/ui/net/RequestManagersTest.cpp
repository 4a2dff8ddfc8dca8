/*
 * Checks the two request managers, one that keeps a single request per key and one that numbers
 * its requests, against a fake client on a clock moved by hand. A test creates a request through a
 * manager, sends it, lets the fake answer, and runs frames so that the result reaches the
 * recording callback. Nothing arrives without a frame, which lets a test place the answer, the
 * abort and the deadline in an exact order.
 */
#include "game/ui/net/OnlyRequestsMgr.h"
#include "game/ui/net/OrdinaryRequestsMgr.h"
#include "tests/game/ui/net/FakeHttpClient.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace {

// Holds plain copies of a result's fields, with the response reduced to whether there was one, so
// checks can run after the callback has returned.
struct Got {
    std::string who;
    std::string key;
    RequestState state;
    bool response;
};

struct RequestManagersTest : ::testing::Test {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    std::shared_ptr<pk::test::FakeHttpClient> client = std::make_shared<pk::test::FakeHttpClient>();
    std::vector<Got> got;

    RequestManagersTest() {
        pk::HttpClient::Install(client);
        pk::HttpClient::Attach(engine);
        engine.Frame();
    }
    // The installed client is process-wide, so the fake is taken out again when the test ends.
    ~RequestManagersTest() override { pk::HttpClient::Install(nullptr); }

    SingleHttp::ResultCallback Record(std::string who) {
        return [this, who](const ResultInfo& r) { got.push_back({who, r.Key, r.State, r.Response != nullptr}); };
    }
    // Frames of a quarter second: a deadline check every fourth.
    void Seconds(int seconds) {
        // Three seconds are 12 frames. A quarter is exact in binary, so the steps add up without
        // drift and the deadline falls on a whole second.
        for (int i = 0; i < seconds * 4; ++i) {
            clock.Advance(0.25);
            engine.Frame();
        }
    }
    pk::HttpRequestId LastSent() const { return client->sent.back().id; }
};

TEST_F(RequestManagersTest, one_per_key_returns_the_present_request_and_replaces_its_callback_for_the_same_method) {
    OnlyRequestsMgr& mgr = OnlyRequestsMgr::Instance();
    // An empty key is refused with a null pointer, and no request is made.
    EXPECT_EQ(mgr.Create("", pk::HttpMethod::Get, "http://h/a", Record("none")), nullptr);

    auto first = mgr.Create("k", pk::HttpMethod::Get, "http://h/a", Record("first"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Key, "k");
    EXPECT_EQ(mgr.Create("k", pk::HttpMethod::Post, "http://h/other", Record("post")), first) << "another method changes nothing";
    EXPECT_EQ(first->Type, pk::HttpMethod::Get);
    EXPECT_EQ(mgr.Create("k", pk::HttpMethod::Get, "http://h/other", Record("second")), first);
    EXPECT_EQ(mgr.GetHttp("k"), first);

    first->Send();
    // The later calls named another address, but the present request keeps the one it was created
    // with.
    EXPECT_EQ(client->sent.back().request.url, "http://h/a");
    client->Answer(LastSent(), 200, "ok");
    engine.Frame();
    ASSERT_EQ(got.size(), 1u);
    // The last Create with the same method replaced the callback, so "first" hears nothing.
    EXPECT_EQ(got[0].who, "second");
    EXPECT_EQ(got[0].state, RequestState::Success);
    EXPECT_EQ(mgr.GetHttp("k"), nullptr) << "a result forgets its key";
}

TEST_F(RequestManagersTest, managed_requests_carry_the_version_header) {
    OnlyRequestsMgr::Instance().Create("v", pk::HttpMethod::Get, "http://h/v", Record("a"))->Send();
    OrdinaryRequestsMgr::Instance().Create(pk::HttpMethod::Post, "http://h/v", Record("b"))->Send();
    ASSERT_EQ(client->sent.size(), 2u);
    for (const auto& s : client->sent) {
        const auto& h = s.request.headers;
        EXPECT_NE(std::find(h.begin(), h.end(), std::pair<std::string, std::string>{"client-version", SingleHttp::AppVersion()}), h.end());
    }
}

TEST_F(RequestManagersTest, numbered_requests_start_at_one_and_route_by_number) {
    OrdinaryRequestsMgr& mgr = OrdinaryRequestsMgr::Instance();
    auto a = mgr.Create(pk::HttpMethod::Get, "http://h/a", Record("a"));
    auto b = mgr.Create(pk::HttpMethod::Get, "http://h/b", Record("b"));
    EXPECT_EQ(a->Key, "1");
    EXPECT_EQ(b->Key, "2");
    a->Send();
    b->Send();
    // Answered in reverse order on purpose: results come in the order of the answers, and the
    // number in the key leads each to its own callback.
    client->Answer(client->sent[1].id, 500, "err");
    client->Answer(client->sent[0].id, 200);
    engine.Frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].who + got[0].key, "b2");
    EXPECT_EQ(got[0].state, RequestState::Fail);
    EXPECT_TRUE(got[0].response) << "an error status keeps its response";
    EXPECT_EQ(got[1].who + got[1].key, "a1");
}

// Both managers fail a silent request at its third check and drop the
// completion of the abort that follows.
TEST_F(RequestManagersTest, the_deadline_fails_a_silent_request_at_the_custom_timeout) {
    struct Case {
        const char* name;
        // The managers' Create functions take different arguments, so each case wraps its own
        // behind one signature.
        std::function<std::shared_ptr<SingleHttp>(SingleHttp::ResultCallback)> create;
    };
    const Case cases[] = {
        {"one per key", [](auto cb) { return OnlyRequestsMgr::Instance().Create("slow", pk::HttpMethod::Get, "http://h/s", cb); }},
        {"numbered", [](auto cb) { return OrdinaryRequestsMgr::Instance().Create(pk::HttpMethod::Get, "http://h/s", cb); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        got.clear();
        auto http = c.create(Record(c.name));
        // The custom timeout is set before the request goes out; three seconds then mean the third
        // check.
        http->AddCustomTimeout(3);
        http->Send();
        Seconds(2);
        EXPECT_TRUE(got.empty());
        // Two checks have passed without a result, and this second brings the third, which reaches
        // the timeout.
        Seconds(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].state, RequestState::Fail);
        EXPECT_FALSE(got[0].response);
        EXPECT_TRUE(client->sent.back().aborted);
        // Further frames let the client deliver the Aborted completion, which must not add a
        // second result after the failure.
        Seconds(2);
        EXPECT_EQ(got.size(), 1u) << "the abort's completion reached a callback";
    }
}

TEST_F(RequestManagersTest, the_deadline_counts_from_registration_not_from_send) {
    auto http = OnlyRequestsMgr::Instance().Create("late", pk::HttpMethod::Get, "http://h/l", Record("late"));
    http->AddCustomTimeout(3);
    // Two seconds go by before the request is sent, so it fails after one second on the wire: 2 +
    // 1 reaches the limit of 3.
    Seconds(2);
    http->Send();
    Seconds(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].state, RequestState::Fail);
}

TEST_F(RequestManagersTest, abort_forgets_the_key_and_a_new_request_of_that_key_gets_only_its_own_answer) {
    OnlyRequestsMgr& mgr = OnlyRequestsMgr::Instance();
    auto old = mgr.Create("k", pk::HttpMethod::Get, "http://h/old", Record("old"));
    old->Send();
    mgr.Abort("k");
    EXPECT_EQ(mgr.GetHttp("k"), nullptr);
    auto fresh = mgr.Create("k", pk::HttpMethod::Get, "http://h/new", Record("new"));
    // old is still held here, so the new request cannot have reused its address, and the
    // comparison is meaningful.
    EXPECT_NE(fresh, old);
    fresh->Send();
    engine.Frame();  // delivers the old request's Aborted
    // The late completion belongs to the same key as the new request, so finding the request by
    // key alone would end the wrong one.
    EXPECT_TRUE(got.empty());
    client->Answer(LastSent(), 200);
    engine.Frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].who, "new");
    EXPECT_EQ(got[0].state, RequestState::Success);
}

TEST_F(RequestManagersTest, managers_are_made_once_under_the_singleton_root) {
    OnlyRequestsMgr& a = OnlyRequestsMgr::Instance();
    // The second call must return the same object; a second manager would not know the keys held
    // by the first.
    EXPECT_EQ(&a, &OnlyRequestsMgr::Instance());
    EXPECT_EQ(a.Owner().Name(), "OnlyRequestsMgr");
    EXPECT_EQ(OrdinaryRequestsMgr::Instance().Owner().Name(), "OrdinaryRequestsMgr");
}

} // namespace
