/*
 * Keeps requests in a table by caller-chosen key, where Create registers, GetHttp looks up and
 * Abort removes.
 */
#include "game/ui/net/OnlyRequestsMgr.h"

std::shared_ptr<SingleHttp> OnlyRequestsMgr::Create(const std::string& key, pk::HttpMethod type, std::string url,
                                                    SingleHttp::ResultCallback callback) {
    if (key.empty()) return nullptr;
    return _requests.Register(pk::Ref<OnlyRequestsMgr>(this), key, type, std::move(url), std::move(callback));
}

void OnlyRequestsMgr::Abort(const std::string& key) {
    // The entry leaves the table first, so the key is already free while the abort runs.
    if (auto http = _requests.Forget(key)) http->ForceAbort();
}

std::shared_ptr<SingleHttp> OnlyRequestsMgr::GetHttp(const std::string& key) {
    HttpInfo* info = _requests.Find(key);
    return info ? info->Http : nullptr;
}
