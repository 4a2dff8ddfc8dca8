/*
 * Sends real requests with the curl client to a local HTTP server and checks the outcome, error
 * text and response that reach the callback. Send only starts a request; results arrive while the
 * client is polled, so Fetch pumps it until its one result is there. Tests about aborting,
 * throwing callbacks or sending from a callback drive the client themselves. An answer with an
 * error status still counts as finished, whereas time-outs, cut-off answers and refusals carry an
 * error and no response. The last two tests use the client installed for the whole program instead
 * of the fixture's.
 */
#include "platform/net/CurlHttpClient.h"
#include "platform/net/OfflineHttpClient.h"
#include "tests/platform/net/HttpPump.h"
#include "tests/support/LocalHttpServer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {
using pk::HttpOutcome;
using pk::test::LocalHttpServer;

struct HttpClientTest : ::testing::Test {
    LocalHttpServer server;
    // Declared after the server, so it is destroyed first, while the server still exists.
    pk::CurlHttpClient client;

    // Sends and waits for the one result.
    pk::HttpResult Fetch(pk::HttpRequest request, double seconds = 10) {
        std::optional<pk::HttpResult> got;
        client.Send(std::move(request), [&](const pk::HttpResult& r) { got = r; });
        EXPECT_TRUE(pk::test::PumpUntil(client, [&] { return got.has_value(); }, seconds)) << "no result in time";
        // When nothing arrived, the failure is already recorded above; a default result lets the
        // caller's own checks run on without touching an empty optional.
        return got.value_or(pk::HttpResult{});
    }
    pk::HttpResult Get(const std::string& url) {
        pk::HttpRequest request;
        request.url = url;
        return Fetch(std::move(request));
    }
};

TEST_F(HttpClientTest, get_delivers_status_headers_and_exact_bytes) {
    // The explicit length of 9 keeps the zero byte and what follows it; a plain C string would end
    // after "a". Line breaks and 0xff show that the body is not treated as text.
    const std::string bytes("a\0b\xff\r\nend", 9);
    server.Serve("/data.bin", bytes, "application/octet-stream");
    const pk::HttpResult r = Get(server.Url("/data.bin"));
    ASSERT_EQ(r.outcome, HttpOutcome::Finished) << r.error;
    ASSERT_TRUE(r.response);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.response->statusCode, 200);
    EXPECT_EQ(r.response->statusMessage, "OK");
    EXPECT_EQ(r.response->body, bytes);
    EXPECT_EQ(r.response->Header("Content-Type").value_or(""), "application/octet-stream");
}

TEST_F(HttpClientTest, html_body_passes_through_as_text) {
    server.Html("/manifest.json", "<html><body>Sign in</body></html>");
    const pk::HttpResult r = Get(server.Url("/manifest.json"));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.response->body, "<html><body>Sign in</body></html>");
}

TEST_F(HttpClientTest, error_status_finishes_with_the_response_but_does_not_succeed) {
    server.Fail("/broken", 500);
    // "/broken" is set up to answer 500, while "/missing" has no route and gets the server's own
    // 404.
    for (const auto& [path, status] : {std::pair<std::string, int>{"/broken", 500}, {"/missing", 404}}) {
        SCOPED_TRACE(path);
        const pk::HttpResult r = Get(server.Url(path));
        ASSERT_EQ(r.outcome, HttpOutcome::Finished) << r.error;
        ASSERT_TRUE(r.response);
        EXPECT_EQ(r.response->statusCode, status);
        EXPECT_FALSE(r.Succeeded());
    }
}

TEST_F(HttpClientTest, a_stalled_server_hits_the_request_time_out_and_says_where_it_stalled) {
    server.Stall("/silent");
    server.StallMidway("/halfway", std::string(1000, 'x'), 100);
    struct Case {
        const char* path;
        const char* error;
    };
    for (const Case& c : {Case{"/silent", "the server stalled: connected, it sent nothing in time"},
                          Case{"/halfway", "the request timed out before the answer was whole"}}) {
        SCOPED_TRACE(c.path);
        pk::HttpRequest request;
        request.url = server.Url(c.path);
        // Far below the 10 s that Fetch waits, so the result has to come from the request's own
        // limit. The 5 s bound below checks that with room for a slow machine.
        request.timeoutSeconds = 0.3;
        const auto start = std::chrono::steady_clock::now();
        const pk::HttpResult r = Fetch(request);
        EXPECT_EQ(r.outcome, HttpOutcome::TimedOut) << r.error;
        EXPECT_EQ(r.error, c.error);
        // Holds for "/halfway" too: the part of the body that did arrive is not handed over.
        EXPECT_FALSE(r.response);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

// A port whose accept queue is full drops new connection attempts unanswered,
// so connecting never completes.
TEST_F(HttpClientTest, a_connection_that_never_completes_hits_the_connect_time_out) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one and getsockname below reads it back for the
    // URL.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    // Nothing ever accepts on the listener, so these connections fill its queue. Linux still
    // queues a connection with a backlog of 0, hence several attempts. They are non-blocking
    // because the later ones would otherwise hang right here.
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    pk::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    // Much shorter than the overall limit of 5 s, so the outcome tells which of the two limits
    // ended the request.
    request.connectTimeoutSeconds = 0.3;
    request.timeoutSeconds = 5;
    const pk::HttpResult r = Fetch(request);
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionTimedOut) << r.error;
    // The fillers are closed only after the fetch, since closing one earlier could free a place in
    // the queue.
    for (int fd : fillers) ::close(fd);
    ::close(listener);
}

TEST_F(HttpClientTest, an_answer_cut_short_is_an_error) {
    server.CutShort("/half", std::string(10000, 'x'), 4000);
    const pk::HttpResult r = Get(server.Url("/half"));
    EXPECT_EQ(r.outcome, HttpOutcome::Error);
    EXPECT_EQ(r.error, "the answer was cut short");
    // The bytes received before the break are dropped, so a caller cannot mistake half an answer
    // for a whole one.
    EXPECT_FALSE(r.response);
    EXPECT_FALSE(r.Succeeded());
}

TEST_F(HttpClientTest, an_answer_beyond_the_cap_is_an_error) {
    server.Serve("/big", std::string(5000, 'x'));
    struct Case {
        const char* name;
        std::size_t cap;
        bool ok;
    };
    // The cap is inclusive: a body of 5000 bytes passes with a cap of 5000 and fails with 4999.
    for (const Case& c : {Case{"cap below", 4999, false}, Case{"cap exact", 5000, true}, Case{"cap tiny", 1, false}}) {
        SCOPED_TRACE(c.name);
        pk::HttpRequest request;
        request.url = server.Url("/big");
        request.maxResponseBytes = c.cap;
        const pk::HttpResult r = Fetch(request);
        EXPECT_EQ(r.Succeeded(), c.ok) << r.error;
        if (!c.ok) {
            EXPECT_EQ(r.outcome, HttpOutcome::Error);
            // The message names the cap and not the size of the answer.
            EXPECT_EQ(r.error, "the answer is larger than " + std::to_string(c.cap) + " bytes");
        }
    }
}

TEST_F(HttpClientTest, an_answer_without_a_length_is_capped_while_it_arrives) {
    pk::test::LocalHttpServer::Route route;
    route.body = std::string(200000, 'y');
    // With no length announced, the client cannot refuse the answer up front and has to count the
    // bytes as they come. Of 200000 bytes, a cap of 199999 is passed by the last one, while 200000
    // lets the body through whole.
    route.announceLength = false;
    server.Set("/stream", route);
    for (const std::size_t cap : {std::size_t{1000}, std::size_t{199999}, std::size_t{200000}}) {
        SCOPED_TRACE(cap);
        pk::HttpRequest request;
        request.url = server.Url("/stream");
        request.maxResponseBytes = cap;
        const pk::HttpResult r = Fetch(request);
        if (cap < route.body.size()) {
            EXPECT_EQ(r.outcome, HttpOutcome::Error);
        } else {
            ASSERT_TRUE(r.Succeeded()) << r.error;
            EXPECT_EQ(r.response->body.size(), route.body.size());
        }
    }
}

TEST_F(HttpClientTest, redirects_are_followed_up_to_the_cap) {
    // /r3 -> /r2 -> /r1 -> /end: three redirects.
    server.Serve("/end", "arrived");
    server.Redirect("/r1", "/end");
    server.Redirect("/r2", "/r1");
    server.Redirect("/r3", "/r2", 307);
    struct Case {
        int cap;
        bool ok;
    };
    // A cap equal to the number of hops is enough. With 2 the client gets as far as /r1 and may
    // not go on to /end; with 0 even the first redirect is too many.
    for (const Case& c : {Case{5, true}, Case{3, true}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.cap);
        pk::HttpRequest request;
        request.url = server.Url("/r3");
        request.maxRedirects = c.cap;
        const pk::HttpResult r = Fetch(request);
        EXPECT_EQ(r.Succeeded(), c.ok) << r.error;
        if (c.ok && r.response) {
            EXPECT_EQ(r.response->body, "arrived");
        }
    }
}

TEST_F(HttpClientTest, only_http_and_https_are_allowed) {
    // These two start with a plain http address that is allowed, so the refusal has to happen at
    // the redirect. Its error text differs from the one for a refused first address.
    server.Redirect("/to-file", "file:///etc/passwd");
    server.Redirect("/to-ftp", "ftp://127.0.0.1/x");
    server.Serve("/plain", "ok");
    struct Case {
        std::string url;
        const char* error;
    };
    // "httpx" shows that beginning with "http" is not enough. An address without a scheme, or with
    // a scheme but no host, is refused in the same words.
    const Case cases[] = {
        {"file:///etc/passwd", "refused: only http and https addresses are allowed"},
        {"ftp://127.0.0.1/x", "refused: only http and https addresses are allowed"},
        {"gopher://127.0.0.1/", "refused: only http and https addresses are allowed"},
        {"dict://127.0.0.1/", "refused: only http and https addresses are allowed"},
        {"127.0.0.1/plain", "refused: only http and https addresses are allowed"},
        {"httpx://127.0.0.1/", "refused: only http and https addresses are allowed"},
        {"http://", "refused: only http and https addresses are allowed"},
        {"HTTPS://", "refused: only http and https addresses are allowed"},
        {server.Url("/to-file"), "a redirect was refused: an https request follows https only, an http one http or https"},
        {server.Url("/to-ftp"), "a redirect was refused: an https request follows https only, an http one http or https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const pk::HttpResult r = Get(c.url);
        EXPECT_FALSE(r.Succeeded());
        EXPECT_EQ(r.outcome, HttpOutcome::Error);
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.response);
    }
    // The scheme is read without regard to case.
    std::string upper = server.Url("/plain");
    // Swaps the four letters of "http" for capitals and leaves the rest of the address alone.
    upper.replace(0, 4, "HTTP");
    EXPECT_TRUE(Get(upper).Succeeded());
}

TEST_F(HttpClientTest, headers_with_line_breaks_are_refused_unsent) {
    // A line break inside a name or value would start another header line on the wire. An empty
    // name and a name with a space are not valid header names either.
    for (const auto& header : {std::pair<std::string, std::string>{"X-A", "1\r\nX-Injected: 2"}, {"X-B\r\nX-C", "1"}, {"", "1"}, {"X D", "1"}}) {
        pk::HttpRequest request;
        request.url = server.Url("/x");
        request.headers.push_back(header);
        const pk::HttpResult r = Fetch(request);
        EXPECT_EQ(r.outcome, HttpOutcome::Error);
    }
    // "/x" has no route, but a request that was sent would still be counted here and finish with a
    // 404. Error together with a count of zero shows that nothing left the client.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, post_sends_the_body_and_the_headers) {
    server.Serve("/post", "ok");
    pk::HttpRequest request;
    request.method = pk::HttpMethod::Post;
    request.url = server.Url("/post");
    // Six bytes, including a zero, so the body has to be sent by its length and not up to the
    // first zero.
    request.body = std::string("k=v&\0z", 6);
    request.headers = {{"X-Token", "abc"}};
    ASSERT_TRUE(Fetch(request).Succeeded());
    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, request.body);
    EXPECT_EQ(sent[0].Header("x-token"), "abc");
    // The test never sets this header, so the client adds it by itself.
    EXPECT_EQ(sent[0].Header("cache-control"), "no-cache");
}

TEST_F(HttpClientTest, a_refused_connection_is_an_error) {
    // Taken while the server runs. After Stop nothing listens on that port, so the connection is
    // refused at once and does not time out.
    const std::string url = server.Url("/gone");
    server.Stop();
    const pk::HttpResult r = Get(url);
    EXPECT_EQ(r.outcome, HttpOutcome::Error);
}

TEST_F(HttpClientTest, abort_delivers_aborted_once_at_the_next_poll) {
    server.Stall("/slow");
    int calls = 0;
    // Starts as Finished, so the check for Aborted can pass only if the callback really ran.
    HttpOutcome seen = HttpOutcome::Finished;
    pk::HttpRequest request;
    request.url = server.Url("/slow");
    const pk::HttpRequestId id = client.Send(request, [&](const pk::HttpResult& r) {
        ++calls;
        seen = r.outcome;
    });
    // Gets the request going, so that the abort hits a running transfer and not one that is merely
    // queued.
    client.Poll();
    EXPECT_TRUE(client.Abort(id));
    EXPECT_EQ(calls, 0) << "delivered during Abort";
    // The request counts as ended from the first Abort on, even though its callback has yet to
    // run.
    EXPECT_FALSE(client.Abort(id));
    client.Poll();
    // A second poll, to show that the result is not delivered again.
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, HttpOutcome::Aborted);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, a_done_that_throws_is_logged_and_the_others_still_arrive) {
    server.Serve("/a", "a");
    int arrived = 0;
    pk::HttpRequest request;
    request.url = server.Url("/a");
    client.Send(request, [](const pk::HttpResult&) { throw std::runtime_error("boom"); });
    client.Send(request, [&](const pk::HttpResult&) { ++arrived; });
    pk::Log::Capture log;
    // Waits for both requests to end. With `arrived` alone the loop could stop before the throwing
    // callback had run, and the log check would then fail.
    ASSERT_TRUE(pk::test::PumpUntil(client, [&] { return arrived == 1 && client.Pending() == 0; }));
    EXPECT_TRUE(log.Contains("boom", pk::LogLevel::Error));
}

TEST_F(HttpClientTest, a_done_may_send_the_next_request) {
    server.Serve("/1", "one");
    server.Serve("/2", "two");
    std::string got;
    pk::HttpRequest first;
    first.url = server.Url("/1");
    client.Send(first, [&](const pk::HttpResult& r) {
        got += r.response->body;
        pk::HttpRequest second;
        second.url = server.Url("/2");
        // Runs while the client is delivering results, so delivery has to cope with a request
        // being added in the middle of it.
        client.Send(second, [&](const pk::HttpResult& r2) { got += r2.response->body; });
    });
    ASSERT_TRUE(pk::test::PumpUntil(client, [&] { return got == "onetwo"; }));
}

TEST(HttpClientInstallTest, the_engine_polls_the_installed_client_in_platform_events) {
    LocalHttpServer server;
    server.Serve("/a", "a");
    auto client = std::make_shared<pk::CurlHttpClient>();
    pk::HttpClient::Install(client);
    pk::Engine engine;
    // Hooks the client into the engine's frame. The test never calls Poll itself, so the result
    // can arrive only through the Frame calls below.
    pk::HttpClient::Attach(engine);
    bool done = false;
    pk::HttpRequest request;
    request.url = server.Url("/a");
    pk::HttpClient::Current().Send(request, [&](const pk::HttpResult& r) { done = r.Succeeded(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        // Waits briefly for network activity, so the loop does not spin at full speed between
        // frames.
        client->Wait(5);
        engine.Frame();
    }
    EXPECT_TRUE(done);
    // The installed client is shared by the whole program; clearing it keeps later tests from
    // picking this one up.
    pk::HttpClient::Install(nullptr);
}

TEST(HttpClientInstallTest, without_a_client_every_request_fails_offline) {
    pk::HttpClient::Install(nullptr);
    // With nothing installed, Current still gives a usable client, so callers need no null check.
    pk::HttpClient& offline = pk::HttpClient::Current();
    std::vector<HttpOutcome> seen;
    pk::HttpRequest request;
    request.url = "http://127.0.0.1:1/";
    offline.Send(request, [&](const pk::HttpResult& r) { seen.push_back(r.outcome); });
    const pk::HttpRequestId aborted = offline.Send(request, [&](const pk::HttpResult& r) { seen.push_back(r.outcome); });
    EXPECT_TRUE(offline.Abort(aborted));
    // Neither Send nor Abort calls back directly. Both results wait for the Poll and then come in
    // the order the requests were sent, the same rule the curl client follows for an abort.
    EXPECT_TRUE(seen.empty());
    offline.Poll();
    EXPECT_EQ(seen, (std::vector<HttpOutcome>{HttpOutcome::Error, HttpOutcome::Aborted}));
}

} // namespace
