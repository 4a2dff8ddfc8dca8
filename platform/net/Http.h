#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pk {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// A response larger than this fails unless the request allows more: the
// largest download the game makes is a table archive of a few megabytes.
inline constexpr std::size_t kHttpDefaultMaxResponseBytes = 16u << 20;
inline constexpr int kHttpDefaultMaxRedirects = 5;

// One request as the client sends it. Only http and https addresses are
// accepted; certificates are always checked.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;        // names and values without line breaks
    std::string body;           // raw bytes, sent with POST
    double timeoutSeconds = 60;        // the whole request, redirects included
    double connectTimeoutSeconds = 20;
    bool keepAlive = false;     // the connection may serve a later request
    bool disableCache = true;   // asks caches on the way for a fresh answer
    std::size_t maxResponseBytes = kHttpDefaultMaxResponseBytes;
    int maxRedirects = kHttpDefaultMaxRedirects;
};

// What a server answered, after redirects.
struct HttpResponse {
    int statusCode = 0;
    std::string statusMessage;  // the reason phrase, possibly empty
    HttpHeaders headers;        // names in lower case, of the final answer
    std::string body;           // raw bytes

    bool IsSuccessStatus() const { return statusCode >= 200 && statusCode < 300; }
    // The first header of that name (any case), or none.
    std::optional<std::string_view> Header(std::string_view name) const;
};

// How a request ended. Finished means a whole answer arrived, whatever its
// status; a partial or oversized answer is an Error.
enum class HttpOutcome { Finished, Aborted, ConnectionTimedOut, TimedOut, Error };

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Error;
    std::shared_ptr<const HttpResponse> response;  // set for Finished only
    std::string error;                     // why, for the other outcomes

    // A whole answer with a 2xx status.
    bool Succeeded() const { return outcome == HttpOutcome::Finished && response && response->IsSuccessStatus(); }
};

std::string_view HttpOutcomeName(HttpOutcome outcome);

} // namespace pk
