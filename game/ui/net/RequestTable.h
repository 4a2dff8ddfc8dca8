#pragma once

#include "game/ui/net/SingleHttp.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpInfo {
    std::shared_ptr<SingleHttp> Http;
    SingleHttp::ResultCallback ResultCallback;
};

// The registered requests of a manager, in the order registered, and what
// the managers share: routing a result to its registration and the deadline
// check.
class RequestTable {
public:
    using Entries = std::vector<std::pair<std::string, HttpInfo>>;

    using Router = std::function<void(const SingleHttp* from, const ResultInfo& info)>;

    // The request of the key. One already registered stays, and takes the
    // callback when its method is type; otherwise a new request for owner is
    // registered with the callback, its results going to route (by default
    // this table's Route). taken, when given, tells whether the callback was kept.
    template <class T>
    std::shared_ptr<SingleHttp> Register(const pk::Ref<T>& owner, const std::string& key, pk::HttpMethod type, std::string url,
                                         SingleHttp::ResultCallback callback, bool* taken = nullptr, Router route = nullptr) {
        if (HttpInfo* present = Find(key)) {
            const bool same = present->Http->Type == type;
            if (same) present->ResultCallback = std::move(callback);
            if (taken) *taken = same;
            return present->Http;
        }
        if (!route) route = [this](const SingleHttp* from, const ResultInfo& info) { Route(from, info); };
        auto http = SingleHttp::Create(type, std::move(url), nullptr);
        http->AddKey(key);
        const SingleHttp* identity = http.get();
        http->SetCallback({owner, [route = std::move(route), identity](const ResultInfo& info) { route(identity, info); }});
        Add(key, {http, std::move(callback)});
        if (taken) *taken = true;
        return http;
    }

    HttpInfo* Find(const std::string& key);
    void Add(std::string key, HttpInfo info);
    // Forgets the key; its request, if any was registered.
    std::shared_ptr<SingleHttp> Forget(const std::string& key);
    std::size_t Count() const { return _requests.size(); }
    const Entries& All() const { return _requests; }

    // A result reaches the callback of its key when that registration is still
    // the request that answered; the key is forgotten first. Results of
    // forgotten keys, or of a request the key no longer names, are dropped.
    void Route(const SingleHttp* from, const ResultInfo& info);
    // One deadline check: each request's CustomTimeout drops by one; one at 0
    // or below is forgotten, reported Fail with no response, and aborted.
    void Check();
    // What a request that missed its deadline reports: Fail, with no response.
    static ResultInfo DeadlineFailure(const SingleHttp& http);

private:
    Entries _requests;
};
