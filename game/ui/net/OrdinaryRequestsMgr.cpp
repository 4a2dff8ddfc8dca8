/*
 * Registers every request under a fresh number, by which Route finds the caller's callback.
 */
#include "game/ui/net/OrdinaryRequestsMgr.h"

std::shared_ptr<SingleHttp> OrdinaryRequestsMgr::Create(pk::HttpMethod type, std::string url, SingleHttp::ResultCallback callback) {
    const std::string key = std::to_string(++_number);
    auto http = SingleHttp::Create(type, std::move(url), nullptr);
    http->AddKey(key);
    const SingleHttp* identity = http.get();
    http->SetCallback({pk::Ref<OrdinaryRequestsMgr>(this), [this, identity](const ResultInfo& info) { _requests.Route(identity, info); }});
    // The caller's callback lives in the table; the request itself carries only the routing one.
    _requests.Add(key, {http, std::move(callback)});
    return http;
}
