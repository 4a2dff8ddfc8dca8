#include "game/ui/net/RequestTable.h"

#include <algorithm>

HttpInfo* RequestTable::Find(const std::string& key) {
    for (auto& [k, info] : _requests)
        if (k == key) return &info;
    return nullptr;
}

void RequestTable::Add(std::string key, HttpInfo info) {
    if (HttpInfo* present = Find(key)) {
        *present = std::move(info);
        return;
    }
    _requests.emplace_back(std::move(key), std::move(info));
}

std::shared_ptr<SingleHttp> RequestTable::Forget(const std::string& key) {
    auto it = std::find_if(_requests.begin(), _requests.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == _requests.end()) return nullptr;
    std::shared_ptr<SingleHttp> http = std::move(it->second.Http);
    _requests.erase(it);
    return http;
}

void RequestTable::Route(const SingleHttp* from, const ResultInfo& info) {
    HttpInfo* registered = Find(info.Key);
    // A key given again after an abort or a deadline names a new request; the
    // late answer of the old one is not its answer.
    if (!registered || registered->Http.get() != from) return;
    const SingleHttp::ResultCallback callback = registered->ResultCallback;
    Forget(info.Key);
    ActionExtend::InvokeSafe(callback, info);
}

void RequestTable::Check() {
    const Entries snapshot = _requests;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& [key, info] = *it;
        // A callback earlier in this check may have forgotten or replaced it.
        HttpInfo* live = Find(key);
        if (!live || live->Http != info.Http) continue;
        info.Http->CustomTimeout -= 1;
        if (info.Http->CustomTimeout > 0) continue;
        const SingleHttp::ResultCallback callback = live->ResultCallback;
        Forget(key);
        ActionExtend::InvokeSafe(callback, DeadlineFailure(*info.Http));
        info.Http->ForceAbort();
    }
}

ResultInfo RequestTable::DeadlineFailure(const SingleHttp& http) {
    ResultInfo failed;
    failed.Key = http.Key;
    failed.Tag = http.Tag;
    failed.State = RequestState::Fail;
    return failed;
}
