#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/net/Http.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pk {

class Engine;

using HttpRequestId = std::uint64_t;  // 0 is no request
using HttpDone = std::function<void(const HttpResult&)>;

// The device's HTTP client. Transfers run in the background, but nothing is
// delivered until Poll, which the engine calls once a frame in its
// platform-events phase (Attach): completions arrive on the main thread, in
// the order the requests ended.
class HttpClient {
public:
    virtual ~HttpClient() = default;  // drops pending requests without calling them

    // Starts the request. done is called exactly once, from a later Poll,
    // also for a request refused at once (a bad address or header).
    virtual HttpRequestId Send(HttpRequest request, HttpDone done) = 0;
    // Stops a pending request; its done gets Aborted at the next Poll. False
    // when the request has already ended (its result may still be queued).
    virtual bool Abort(HttpRequestId id) = 0;
    // Advances the transfers and delivers what has ended. A done that throws
    // is logged; the other results are still delivered.
    virtual void Poll() = 0;
    // Requests sent whose done has not been called yet.
    virtual std::size_t Pending() const = 0;

    // The client the game sends through; until one is installed, an offline
    // client that fails every request.
    static HttpClient& Current() { return *Shared(); }
    static const std::shared_ptr<HttpClient>& Shared();
    // nullptr installs a fresh offline client.
    static void Install(std::shared_ptr<HttpClient> client);
    // A platform-events hook polling the current client every frame.
    static HookId Attach(Engine& engine);

protected:
    struct Completion {
        HttpDone done;
        HttpResult result;
    };
    // Calls each done in turn; one that throws is logged and the rest still run.
    static void Deliver(std::vector<Completion>& completions);
};

} // namespace pk
