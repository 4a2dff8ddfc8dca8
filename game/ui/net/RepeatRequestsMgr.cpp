#include "game/ui/net/RepeatRequestsMgr.h"

#include <algorithm>

namespace {
constexpr float kMinInterval = 1;
}

std::shared_ptr<SingleHttp> RepeatRequestsMgr::Create(const std::string& key, pk::HttpMethod type, std::string url,
                                                      SingleHttp::ResultCallback callback, float intervalTime) {
    if (key.empty()) return nullptr;
    RepeatHttpInfo* taken = nullptr;
    auto http = _requests.Register(pk::Ref<RepeatRequestsMgr>(this), key, type, std::move(url), std::move(callback), &taken,
                                   [this](const SingleHttp* from, const ResultInfo& info) { Route(from, info); });
    if (taken) taken->RepeatRequestInterval = std::max(intervalTime, kMinInterval);
    return http;
}

void RepeatRequestsMgr::Abort(const std::string& key) {
    if (auto http = _requests.Forget(key)) http->ForceAbort();
}

std::shared_ptr<SingleHttp> RepeatRequestsMgr::GetHttp(const std::string& key) {
    RepeatHttpInfo* info = _requests.Find(key);
    return info ? info->Http : nullptr;
}

void RepeatRequestsMgr::Route(const SingleHttp* from, const ResultInfo& info) {
    RepeatHttpInfo* registered = _requests.Find(info.Key);
    // A key given again after an abort names a new request; the late answer
    // of the old one is not its answer.
    if (!registered || registered->Http.get() != from) return;
    registered->Duration = 0;
    // An ended key's only result is the completion of the abort that ended it.
    if (registered->IsRequestEnd) return;
    registered->Answered = true;
    const SingleHttp::ResultCallback callback = registered->ResultCallback;
    ActionExtend::InvokeSafe(callback, info);
}

void RepeatRequestsMgr::CheckRequests() {
    const auto snapshot = _requests.All();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& [key, was] = *it;
        // A callback earlier in this check may have forgotten or replaced it.
        RepeatHttpInfo* live = _requests.Find(key);
        if (!live || live->Http != was.Http) continue;
        RepeatHttpInfo& info = *live;
        if (info.Http->IsRequesting()) info.Answered = false;
        if (info.Answered) continue;
        info.Duration += 1;
        if (info.IsRequestEnd) {
            if (info.Duration < info.RepeatRequestInterval) continue;
            info.IsRequestEnd = false;
            info.Duration = 0;
            info.Http->Send();
            continue;
        }
        if (info.Duration < info.Http->CustomTimeout) continue;
        // Marked before the abort, so the abort's completion stays away from
        // the callback; the interval counts from here.
        info.IsRequestEnd = true;
        info.Duration = 0;
        const std::shared_ptr<SingleHttp> http = info.Http;
        const SingleHttp::ResultCallback callback = info.ResultCallback;
        ActionExtend::InvokeSafe(callback, DeadlineFailure(*http));
        http->ForceAbort();
    }
}
