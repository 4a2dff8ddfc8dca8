/*
 * Keeps one registered request per key and passes its result to the callback stored for that key.
 */
#include "game/ui/net/OnlyRequestsMgr.h"

std::shared_ptr<SingleHttp> OnlyRequestsMgr::Create(const std::string& key, pk::HttpMethod type, std::string url,
                                                    SingleHttp::ResultCallback callback) {
    if (key.empty()) return nullptr;
    if (HttpInfo* present = _requests.Find(key)) {
        if (present->Http->Type == type) present->ResultCallback = std::move(callback);
        return present->Http;
    }
    auto http = SingleHttp::Create(type, std::move(url), nullptr);
    http->AddKey(key);
    // Route only compares this pointer; capturing the shared one would make the request own itself
    // through its callback.
    const SingleHttp* identity = http.get();
    http->SetCallback({pk::Ref<OnlyRequestsMgr>(this), [this, identity](const ResultInfo& info) { _requests.Route(identity, info); }});
    _requests.Add(key, {http, std::move(callback)});
    return http;
}

void OnlyRequestsMgr::Abort(const std::string& key) {
    // The key is forgotten before the abort, so Route finds no registration for the Aborted result
    // and drops it.
    if (auto http = _requests.Forget(key)) http->ForceAbort();
}

std::shared_ptr<SingleHttp> OnlyRequestsMgr::GetHttp(const std::string& key) {
    HttpInfo* info = _requests.Find(key);
    return info ? info->Http : nullptr;
}
