#pragma once

#include "game/ui/net/RequestBase.h"
#include "game/ui/net/RequestTable.h"

// One-off requests keyed by a running number ("1", "2", ...). The caller
// sends the returned request.
class OrdinaryRequestsMgr final : public RequestBase<OrdinaryRequestsMgr> {
public:
    std::shared_ptr<SingleHttp> Create(pk::HttpMethod type, std::string url, SingleHttp::ResultCallback callback);

protected:
    void CheckRequests() override { _requests.Check(); }

private:
    int _number = 0;
    RequestTable _requests;
};
