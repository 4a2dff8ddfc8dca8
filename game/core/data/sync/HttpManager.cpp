/*
 * Builds requests without sending them: Post and Get fix the HTTP method and share the same
 * connection and cache settings, and the caller adds headers and body before it sends.
 */
#include "game/core/data/sync/HttpManager.h"

#include <utility>

namespace Tolvane::DataCenter {

std::shared_ptr<HttpRequest> HttpManager::Request(std::string url, HttpMethod methodType, bool isKeepAlive,
                                                  bool disableCache, HttpRequest::Callback callback) {
    return std::make_shared<HttpRequest>(std::move(url), methodType, isKeepAlive, disableCache, std::move(callback));
}

std::shared_ptr<HttpRequest> HttpManager::Post(std::string url, HttpRequest::Callback callback) {
    // The two flags are isKeepAlive, off, and disableCache, on.
    return Request(std::move(url), HttpMethod::Post, false, true, std::move(callback));
}

std::shared_ptr<HttpRequest> HttpManager::Get(std::string url, HttpRequest::Callback callback) {
    return Request(std::move(url), HttpMethod::Get, false, true, std::move(callback));
}

} // namespace Tolvane::DataCenter
