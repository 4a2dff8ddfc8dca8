#include "game/ui/net/RepeatRequestsMgr.h"

#include <algorithm>

namespace {
constexpr float kMinInterval = 1;
}

RepeatRequestsMgr::Entry* RepeatRequestsMgr::Find(const std::string& key) {
    auto it = std::find_if(_requests.begin(), _requests.end(), [&](const Entry& e) { return e.key == key; });
    return it == _requests.end() ? nullptr : &*it;
}

std::shared_ptr<SingleHttp> RepeatRequestsMgr::Create(const std::string& key, pk::HttpMethod type, std::string url,
                                                      SingleHttp::ResultCallback callback, float intervalTime) {
    if (key.empty()) return nullptr;
    const float interval = std::max(intervalTime, kMinInterval);
    if (Entry* present = Find(key)) {
        if (present->info.Http->Type == type) {
            present->info.ResultCallback = std::move(callback);
            present->info.RepeatRequestInterval = interval;
        }
        return present->info.Http;
    }
    auto http = SingleHttp::Create(type, std::move(url), nullptr);
    http->AddKey(key);
    const SingleHttp* identity = http.get();
    http->SetCallback({pk::Ref<RepeatRequestsMgr>(this), [this, identity](const ResultInfo& info) { Route(identity, info); }});
    Entry entry;
    entry.key = key;
    entry.info.Http = http;
    entry.info.ResultCallback = std::move(callback);
    entry.info.RepeatRequestInterval = interval;
    _requests.push_back(std::move(entry));
    return http;
}

void RepeatRequestsMgr::Abort(const std::string& key) {
    auto it = std::find_if(_requests.begin(), _requests.end(), [&](const Entry& e) { return e.key == key; });
    if (it == _requests.end()) return;
    std::shared_ptr<SingleHttp> http = std::move(it->info.Http);
    _requests.erase(it);
    http->ForceAbort();
}

std::shared_ptr<SingleHttp> RepeatRequestsMgr::GetHttp(const std::string& key) {
    Entry* entry = Find(key);
    return entry ? entry->info.Http : nullptr;
}

void RepeatRequestsMgr::Route(const SingleHttp* from, const ResultInfo& info) {
    Entry* entry = Find(info.Key);
    // A key given again after an abort names a new request; the late answer
    // of the old one is not its answer.
    if (!entry || entry->info.Http.get() != from) return;
    entry->info.Duration = 0;
    // An ended key's only result is the completion of the abort that ended it.
    if (entry->info.IsRequestEnd) return;
    entry->answered = true;
    const SingleHttp::ResultCallback callback = entry->info.ResultCallback;
    ActionExtend::InvokeSafe(callback, info);
}

void RepeatRequestsMgr::CheckRequests() {
    const std::vector<Entry> snapshot = _requests;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // A callback earlier in this check may have forgotten or replaced it.
        Entry* live = Find(it->key);
        if (!live || live->info.Http != it->info.Http) continue;
        RepeatHttpInfo& info = live->info;
        if (info.Http->IsRequesting()) live->answered = false;
        if (live->answered) continue;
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
        ResultInfo failed;
        failed.Key = http->Key;
        failed.Tag = http->Tag;
        failed.State = RequestState::Fail;
        ActionExtend::InvokeSafe(callback, failed);
        http->ForceAbort();
    }
}
