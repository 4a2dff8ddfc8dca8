#pragma once

#include "game/ui/net/SingleHttp.h"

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
    HttpInfo* Find(const std::string& key);
    void Add(std::string key, HttpInfo info);
    // Forgets the key; its request, if any was registered.
    std::shared_ptr<SingleHttp> Forget(const std::string& key);
    std::size_t Count() const { return _requests.size(); }

    // A result reaches the callback of its key when that registration is still
    // the request that answered; the key is forgotten first. Results of
    // forgotten keys, or of a request the key no longer names, are dropped.
    void Route(const SingleHttp* from, const ResultInfo& info);
    // One deadline check: each request's CustomTimeout drops by one; one at 0
    // or below is forgotten, reported Fail with no response, and aborted.
    void Check();

private:
    std::vector<std::pair<std::string, HttpInfo>> _requests;
};
