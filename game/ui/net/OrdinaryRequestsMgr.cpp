/*
 * Registers each request under the next value of a counter, so callers need no key of their own.
 */
#include "game/ui/net/OrdinaryRequestsMgr.h"

std::shared_ptr<SingleHttp> OrdinaryRequestsMgr::Create(pk::HttpMethod type, std::string url, SingleHttp::ResultCallback callback) {
    const std::string key = std::to_string(++_number);
    return _requests.Register(pk::Ref<OrdinaryRequestsMgr>(this), key, type, std::move(url), std::move(callback));
}
