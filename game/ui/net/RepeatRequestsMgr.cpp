#include "game/ui/net/RepeatRequestsMgr.h"

#include <algorithm>

namespace {
constexpr float kMinInterval = 1;
}

std::shared_ptr<SingleHttp> RepeatRequestsMgr::Create(const std::string& key, pk::HttpMethod type, std::string url,
                                                      SingleHttp::ResultCallback callback, float intervalTime) {
    if (key.empty()) return nullptr;
    bool taken = false;
    auto http = _requests.Register(pk::Ref<RepeatRequestsMgr>(this), key, type, std::move(url), std::move(callback), &taken,
                                   [this](const SingleHttp* from, const ResultInfo& info) { Route(from, info); });
    if (taken) _repeats[key].RepeatRequestInterval = std::max(intervalTime, kMinInterval);
    return http;
}

void RepeatRequestsMgr::Abort(const std::string& key) {
    _repeats.erase(key);
    if (auto http = _requests.Forget(key)) http->ForceAbort();
}

std::shared_ptr<SingleHttp> RepeatRequestsMgr::GetHttp(const std::string& key) {
    HttpInfo* info = _requests.Find(key);
    return info ? info->Http : nullptr;
}

void RepeatRequestsMgr::Route(const SingleHttp* from, const ResultInfo& info) {
    HttpInfo* registered = _requests.Find(info.Key);
    // A key given again after an abort names a new request; the late answer
    // of the old one is not its answer.
    if (!registered || registered->Http.get() != from) return;
    RepeatHttpInfo& repeat = _repeats[info.Key];
    repeat.Duration = 0;
    // An ended key's only result is the completion of the abort that ended it.
    if (repeat.IsRequestEnd) return;
    repeat.Answered = true;
    const SingleHttp::ResultCallback callback = registered->ResultCallback;
    ActionExtend::InvokeSafe(callback, info);
}

void RepeatRequestsMgr::CheckRequests() {
    const RequestTable::Entries snapshot = _requests.All();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& [key, info] = *it;
        // A callback earlier in this check may have forgotten or replaced it.
        HttpInfo* live = _requests.Find(key);
        if (!live || live->Http != info.Http) continue;
        RepeatHttpInfo& repeat = _repeats[key];
        if (info.Http->IsRequesting()) repeat.Answered = false;
        if (repeat.Answered) continue;
        repeat.Duration += 1;
        if (repeat.IsRequestEnd) {
            if (repeat.Duration < repeat.RepeatRequestInterval) continue;
            repeat.IsRequestEnd = false;
            repeat.Duration = 0;
            info.Http->Send();
            continue;
        }
        if (repeat.Duration < info.Http->CustomTimeout) continue;
        // Marked before the abort, so the abort's completion stays away from
        // the callback; the interval counts from here.
        repeat.IsRequestEnd = true;
        repeat.Duration = 0;
        const SingleHttp::ResultCallback callback = live->ResultCallback;
        ActionExtend::InvokeSafe(callback, RequestTable::DeadlineFailure(*info.Http));
        info.Http->ForceAbort();
    }
}
