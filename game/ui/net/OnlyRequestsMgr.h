#pragma once

#include "game/ui/net/RequestBase.h"
#include "game/ui/net/RequestTable.h"

// At most one request per key. The caller sends the returned request.
class OnlyRequestsMgr final : public RequestBase<OnlyRequestsMgr> {
public:
    // None for an empty key. A key already present returns its request; with
    // the same method its callback is replaced, with another nothing changes.
    std::shared_ptr<SingleHttp> Create(const std::string& key, pk::HttpMethod type, std::string url, SingleHttp::ResultCallback callback);
    void Abort(const std::string& key);
    std::shared_ptr<SingleHttp> GetHttp(const std::string& key);

protected:
    void CheckRequests() override { _requests.Check(); }

private:
    RequestTable _requests;
};
