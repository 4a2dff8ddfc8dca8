/*
 * Answers HTTP requests without a network. Send keeps the callback under a new id; Answer, Fail or
 * Abort pairs it with a result and moves it to a ready queue, and Poll passes that queue to
 * Deliver. No callback runs until Poll is called, and a request counts as pending until then.
 */
#pragma once

#include "platform/net/HttpClient.h"

#include <map>
#include <vector>

namespace pk::test {

// A client whose answers the test gives: requests wait until Answer, and
// every done is called from Poll like the real client's.
class FakeHttpClient : public HttpClient {
public:
    struct Sent {
        HttpRequestId id;
        HttpRequest request;
        bool aborted = false;
    };

    HttpRequestId Send(HttpRequest request, HttpDone done) override {
        const HttpRequestId id = _next++;
        sent.push_back({id, std::move(request)});
        _waiting[id] = std::move(done);
        return id;
    }
    // Returns false for an id that is unknown or has already ended, since the first ending takes
    // it out of _waiting. A later Answer for an aborted id therefore does nothing.
    bool Abort(HttpRequestId id) override {
        auto it = _waiting.find(id);
        if (it == _waiting.end()) return false;
        for (Sent& s : sent)
            if (s.id == id) s.aborted = true;
        HttpResult result;
        result.outcome = HttpOutcome::Aborted;
        _ready.push_back({std::move(it->second), result});
        _waiting.erase(it);
        return true;
    }
    void Poll() override {
        std::vector<Completion> batch;
        // The queue is emptied before delivery, so a callback that ends another request adds to a
        // fresh queue, not to the batch being walked; that completion waits for the next Poll.
        batch.swap(_ready);
        Deliver(batch);
    }
    std::size_t Pending() const override { return _waiting.size() + _ready.size(); }

    // Queues the answer of a waiting request: a whole answer with this status and body.
    void Answer(HttpRequestId id, int status, std::string body = {}) {
        auto it = _waiting.find(id);
        if (it == _waiting.end()) return;
        auto response = std::make_shared<HttpResponse>();
        response->statusCode = status;
        response->body = std::move(body);
        HttpResult result;
        result.outcome = HttpOutcome::Finished;
        result.response = response;
        _ready.push_back({std::move(it->second), result});
        _waiting.erase(it);
    }
    void Fail(HttpRequestId id, HttpOutcome outcome, std::string error = {}) {
        auto it = _waiting.find(id);
        if (it == _waiting.end()) return;
        HttpResult result;
        result.outcome = outcome;
        result.error = std::move(error);
        _ready.push_back({std::move(it->second), result});
        _waiting.erase(it);
    }

    // Every request in the order sent, kept after it ends so a test can inspect it later.
    std::vector<Sent> sent;

private:
    std::map<HttpRequestId, HttpDone> _waiting;
    std::vector<Completion> _ready;
    HttpRequestId _next = 1;
};

} // namespace pk::test
