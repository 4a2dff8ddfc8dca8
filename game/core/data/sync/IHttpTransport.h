#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Tolvane::DataCenter {

class HttpRequest;

enum class HttpMethod { Get, Post };

// How a request ended, as the platform's HTTP client reports it.
enum class HttpRequestState { Initial, Queued, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

struct HttpResponse {
    int StatusCode = 0;
    std::string Message;     // the status line's reason text
    std::string DataAsText;  // the body
    bool IsSuccess() const { return StatusCode >= 200 && StatusCode < 300; }
};

struct HttpOutcome {
    HttpRequestState State = HttpRequestState::Error;
    std::optional<HttpResponse> Response;  // for Finished
    std::string Exception;                 // for Error; empty when the client gave no reason
};

// The network as the data center sees it. The game's adapter over the
// platform's HTTP client implements it; tests implement it with a fake.
class IHttpTransport {
public:
    using Done = std::function<void(const HttpOutcome&)>;
    virtual ~IHttpTransport() = default;

    // Starts the request. done runs exactly once, on the main thread, when
    // the request ends: also when it is aborted or the transport shuts down.
    // The request's headers may carry credentials: a transport never logs them.
    virtual void Send(const HttpRequest& request, Done done) = 0;
};

} // namespace Tolvane::DataCenter
