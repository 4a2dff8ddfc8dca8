#pragma once

#include "game/ui/net/SingleHttp.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpInfo {
    std::shared_ptr<SingleHttp> Http;
    SingleHttp::ResultCallback ResultCallback;
};

// What a request that missed its deadline reports: Fail, with no response.
ResultInfo DeadlineFailure(const SingleHttp& http);

// The registered requests of a manager, in the order registered, and what
// the managers share: routing a result to its registration and the deadline
// check. Info is HttpInfo, or one that adds a manager's own bookkeeping to it.
template <class Info>
class BasicRequestTable {
public:
    using Entries = std::vector<std::pair<std::string, Info>>;

    using Router = std::function<void(const SingleHttp* from, const ResultInfo& info)>;

    // The request of the key. One already registered stays, and takes the
    // callback when its method is type; otherwise a new request for owner is
    // registered with the callback, its results going to route (by default
    // this table's Route). Returns the registration that took the callback,
    // none when an existing one of another method kept its own.
    template <class T>
    std::shared_ptr<SingleHttp> Register(const pk::Ref<T>& owner, const std::string& key, pk::HttpMethod type, std::string url,
                                         SingleHttp::ResultCallback callback, Info** taken = nullptr, Router route = nullptr) {
        if (Info* present = Find(key)) {
            const bool same = present->Http->Type == type;
            if (same) present->ResultCallback = std::move(callback);
            if (taken) *taken = same ? present : nullptr;
            return present->Http;
        }
        if (!route) route = [this](const SingleHttp* from, const ResultInfo& info) { Route(from, info); };
        auto http = SingleHttp::Create(type, std::move(url), nullptr);
        http->AddKey(key);
        const SingleHttp* identity = http.get();
        http->SetCallback({owner, [route = std::move(route), identity](const ResultInfo& info) { route(identity, info); }});
        Info info;
        info.Http = http;
        info.ResultCallback = std::move(callback);
        Info& added = Add(key, std::move(info));
        if (taken) *taken = &added;
        return http;
    }

    Info* Find(const std::string& key) {
        for (auto& [k, info] : _requests)
            if (k == key) return &info;
        return nullptr;
    }
    Info& Add(std::string key, Info info) {
        if (Info* present = Find(key)) return *present = std::move(info);
        return _requests.emplace_back(std::move(key), std::move(info)).second;
    }
    // Forgets the key; its request, if any was registered.
    std::shared_ptr<SingleHttp> Forget(const std::string& key) {
        auto it = std::find_if(_requests.begin(), _requests.end(), [&](const auto& entry) { return entry.first == key; });
        if (it == _requests.end()) return nullptr;
        std::shared_ptr<SingleHttp> http = std::move(it->second.Http);
        _requests.erase(it);
        return http;
    }
    std::size_t Count() const { return _requests.size(); }
    const Entries& All() const { return _requests; }

    // A result reaches the callback of its key when that registration is still
    // the request that answered; the key is forgotten first. Results of
    // forgotten keys, or of a request the key no longer names, are dropped.
    void Route(const SingleHttp* from, const ResultInfo& info) {
        Info* registered = Find(info.Key);
        // A key given again after an abort or a deadline names a new request;
        // the late answer of the old one is not its answer.
        if (!registered || registered->Http.get() != from) return;
        const SingleHttp::ResultCallback callback = registered->ResultCallback;
        Forget(info.Key);
        ActionExtend::InvokeSafe(callback, info);
    }
    // One deadline check: each request's CustomTimeout drops by one; one at 0
    // or below is forgotten, reported Fail with no response, and aborted.
    void Check() {
        const Entries snapshot = _requests;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const auto& [key, info] = *it;
            // A callback earlier in this check may have forgotten or replaced it.
            Info* live = Find(key);
            if (!live || live->Http != info.Http) continue;
            info.Http->CustomTimeout -= 1;
            if (info.Http->CustomTimeout > 0) continue;
            const SingleHttp::ResultCallback callback = live->ResultCallback;
            Forget(key);
            ActionExtend::InvokeSafe(callback, DeadlineFailure(*info.Http));
            info.Http->ForceAbort();
        }
    }

private:
    Entries _requests;
};

using RequestTable = BasicRequestTable<HttpInfo>;
