#pragma once

#include "game/core/data/sync/HttpRequest.h"

#include <memory>
#include <string>

namespace Tolvane::DataCenter {

// Builds the data server's requests; the caller adds headers and body and
// sends them.
class HttpManager {
public:
    static std::shared_ptr<HttpRequest> Request(std::string url, HttpMethod methodType, bool isKeepAlive,
                                                bool disableCache, HttpRequest::Callback callback);
    // Keep-alive off, cache disabled.
    static std::shared_ptr<HttpRequest> Post(std::string url, HttpRequest::Callback callback);
    static std::shared_ptr<HttpRequest> Get(std::string url, HttpRequest::Callback callback);
};

} // namespace Tolvane::DataCenter
