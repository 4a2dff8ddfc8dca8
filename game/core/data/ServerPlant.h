#pragma once

#include "game/core/data/IDispatchServlet.h"
#include "game/core/data/PrefCodec.h"
#include "game/core/data/sync/DataInfo.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tolvane::Time {
class DelayCallBack;
}

namespace Tolvane::DataCenter {

class HttpRequest;

// A model's queue of changes for the data server: every save of a field
// whose upload policy is Remote arrives here. Changes are kept only while
// the servlet is logged in; until then they are dropped at the door, before
// they are even turned into JSON.
//
// Changes gather in a cache for 0.2 s, then join the queue as one batch.
// The queue posts its oldest batch and drops it once the server took it; a
// refused batch stays first and is posted again every 10 s. The queue lives
// in memory only, for the run.
class ServerPlant {
public:
    static constexpr float DataSendIntervalTime = 0.2f;
    static constexpr double DequeueRetryTime = 10;

    ServerPlant(const IDispatchServlet& dispatchServlet, std::string dbName);
    ~ServerPlant();
    ServerPlant(const ServerPlant&) = delete;
    ServerPlant& operator=(const ServerPlant&) = delete;

    template <class TV>
    void Send(std::string_view key, const TV& value) {
        if (_dispatchServlet.Logined()) AddDataCache(key, Utility::DBJson<TV>::To(value));
        Send();
    }
    // A later change of the same key replaces the earlier one.
    void AddDataCache(std::string_view key, Utility::Json value);
    // Schedules a push of the cache 0.2 s from now, unless one is scheduled.
    void Send();
    // Starts working the queue unless it is already being worked.
    void DequeueEnabled();

    // sBody, the server's JSON object of this model, with every queued
    // change written over it (later batches over earlier ones); a key with
    // full stops names a path into nested objects. Nothing, after a logged
    // error, when sBody is not a JSON object.
    std::optional<std::string> GetRemoteData(std::string_view sBody) const;

    const std::string& DBName() const { return _dbName; }
    std::size_t CachedCount() const { return _dataCache.size(); }
    // The cached change of key, or nullptr.
    const Utility::Json* Cached(std::string_view key) const { return _dataCache.Find(std::string(key)); }
    // The batches waiting to be posted, oldest first.
    const std::list<DataInfo>& Queue() const { return _queueCache; }
    bool Sending() const;
    bool Dequeuing() const;

private:
    // Scheduled callbacks and answers hold this weakly, so none reaches a
    // plant that is gone.
    using Guard = std::weak_ptr<ServerPlant*>;

    void OnSendTime();
    void MergeIntoQueue();
    void WriteQueue();
    void Dequeue();
    void OnPostAnswer(std::uint64_t serial, bool accepted);
    void CancelRetry();
    void Idle();

    const IDispatchServlet& _dispatchServlet;
    std::string _dbName;
    DataInfo::Map _dataCache;
    bool _sending = false;
    std::list<DataInfo> _queueCache;
    const DataInfo* _curDispatch = nullptr;  // always the queue's first batch when set
    bool _openDequeue = false;
    std::shared_ptr<HttpRequest> _curRequest;
    std::int32_t _dequeueCallBackID = 0;
    const std::string _dispatchQueueStorageKey;  // empty: the queue is kept in memory only

    std::int32_t _sendCallBackID = 0;
    std::weak_ptr<Time::DelayCallBack> _sendOn;   // the list holding the push
    std::weak_ptr<Time::DelayCallBack> _retryOn;  // the list holding the retry
    bool _awaitingAnswer = false;
    std::uint64_t _postSerial = 0;
    std::shared_ptr<ServerPlant*> _self;
};

} // namespace Tolvane::DataCenter
