#pragma once

#include "platform/net/HttpClient.h"

#include <vector>

namespace pk {

// No network: every request fails with an Error at the next Poll.
class OfflineHttpClient : public HttpClient {
public:
    HttpRequestId Send(HttpRequest request, HttpDone done) override;
    bool Abort(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override { return _queued.size(); }

private:
    struct Queued {
        HttpRequestId id;
        HttpDone done;
        bool aborted = false;
    };
    std::vector<Queued> _queued;
    HttpRequestId _nextId = 1;
};

} // namespace pk
