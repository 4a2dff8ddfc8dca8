#pragma once

#include "game/ui/net/RequestBase.h"
#include "game/ui/net/RequestTable.h"

#include <memory>
#include <string>

struct RepeatHttpInfo : HttpInfo {
    float Duration = 0;  // checks since registration, the last result or the last resend
    bool IsRequestEnd = false;  // failed by the deadline; waiting to be sent again
    float RepeatRequestInterval = 1;  // checks between the failure and the resend
    bool Answered = false;  // had its result and has not been sent since
};

// At most one request per key, sent again after a failure. The caller sends
// the returned request; a key stays registered until it is aborted.
//
// A request in flight (or registered and not yet answered) that reaches its
// CustomTimeout in checks is reported Fail, aborted, and its key marked
// ended; RepeatRequestInterval checks later the manager sends it again and
// the key is live once more. A result resets the count and reaches the
// callback only while the key is live. A key that has had its answer is idle
// until the caller sends it again: nothing is timed then.
class RepeatRequestsMgr final : public RequestBase<RepeatRequestsMgr> {
public:
    // None for an empty key. A key already present returns its request; with
    // the same method its callback and interval are replaced, with another
    // nothing changes. The interval is at least one second.
    std::shared_ptr<SingleHttp> Create(const std::string& key, pk::HttpMethod type, std::string url, SingleHttp::ResultCallback callback,
                                       float intervalTime = 1);
    void Abort(const std::string& key);
    std::shared_ptr<SingleHttp> GetHttp(const std::string& key);

protected:
    void CheckRequests() override;

private:
    void Route(const SingleHttp* from, const ResultInfo& info);

    BasicRequestTable<RepeatHttpInfo> _requests;
};
