#include "game/core/data/ServerPlant.h"

#include "game/core/data/AppUtil.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/data/sync/HttpRequest.h"
#include "game/core/timers/DelayCallBack.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <exception>
#include <utility>

namespace Tolvane::DataCenter {

using Utility::Json;

namespace {

// The data center's delay list of the running engine, or nullptr when no
// engine runs. Asking for it also retires the list of an engine that is gone.
std::shared_ptr<Time::DelayCallBack> CurrentList() {
    if (!pk::Engine::HasCurrent()) return nullptr;
    try {
        return Utility::AppUtil::DelayCallBackShared();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Adds callback to list; its id, or 0 after a logged error.
std::int32_t Schedule(const std::shared_ptr<Time::DelayCallBack>& list, double seconds,
                      std::function<void()> callback, std::weak_ptr<Time::DelayCallBack>& on,
                      const std::string& dbName) {
    if (!list) {
        pk::Log::Error("ServerPlant " + dbName + ": no engine runs, so nothing can be scheduled");
        return 0;
    }
    const std::int32_t id = list->Add(seconds, std::move(callback));
    if (id != 0) on = list;
    return id;
}

void Unschedule(std::int32_t& id, std::weak_ptr<Time::DelayCallBack>& on) {
    if (id != 0)
        if (auto list = on.lock()) list->Remove(id);
    id = 0;
    on.reset();
}

// Writes value under key into map; "a.b" writes b into the nested object a.
// A nested object kept as JSON text stays text.
void WritePath(Json& map, std::string_view key, const Json& value) {
    const auto dot = key.find('.');
    if (dot == std::string_view::npos) {
        map[std::string(key)] = value;
        return;
    }
    const std::string head(key.substr(0, dot));
    Json nested = Json::object();
    bool asText = false;
    if (auto it = map.find(head); it != map.end()) {
        if (it->is_object()) {
            nested = *it;
        } else if (it->is_string()) {
            Json decoded = Json::parse(it->get_ref<const std::string&>(), nullptr, false);
            if (decoded.is_object()) {
                nested = std::move(decoded);
                asText = true;
            }
        }
    }
    WritePath(nested, key.substr(dot + 1), value);
    map[head] = asText ? Json(CompactJson(nested)) : std::move(nested);
}

} // namespace

ServerPlant::ServerPlant(const IDispatchServlet& dispatchServlet, std::string dbName)
    : _dispatchServlet(dispatchServlet), _dbName(std::move(dbName)), _self(std::make_shared<ServerPlant*>(this)) {}

ServerPlant::~ServerPlant() {
    Unschedule(_sendCallBackID, _sendOn);
    Unschedule(_dequeueCallBackID, _retryOn);
}

void ServerPlant::AddDataCache(std::string_view key, Json value) {
    if (!_dispatchServlet.Logined()) return;
    _dataCache.Set(std::string(key), std::move(value));
}

bool ServerPlant::Sending() const { return _sending && !_sendOn.expired(); }

bool ServerPlant::Dequeuing() const {
    return _openDequeue && (_awaitingAnswer || (_dequeueCallBackID != 0 && !_retryOn.expired()));
}

void ServerPlant::Send() {
    const std::shared_ptr<Time::DelayCallBack> list = CurrentList();
    // A push left on the list of an engine that is gone no longer counts.
    if (_sending && list && _sendOn.lock() == list) return;
    const Guard guard = _self;
    _sendCallBackID = Schedule(
        list, DataSendIntervalTime,
        [guard] {
            if (auto self = guard.lock()) (*self)->OnSendTime();
        },
        _sendOn, _dbName);
    _sending = _sendCallBackID != 0;
}

void ServerPlant::OnSendTime() {
    _sending = false;
    _sendCallBackID = 0;
    _sendOn.reset();
    if (_dataCache.empty()) return;
    MergeIntoQueue();
    _dataCache.clear();
    WriteQueue();
    DequeueEnabled();
}

void ServerPlant::MergeIntoQueue() {
    if (!_queueCache.empty() && &_queueCache.back() != _curDispatch) {
        DataInfo& last = _queueCache.back();
        for (const auto& [key, value] : _dataCache) last.data.Set(key, value);
        return;
    }
    DataInfo batch;
    batch.data = _dataCache;
    _queueCache.push_back(std::move(batch));
}

void ServerPlant::WriteQueue() {
    if (_dispatchQueueStorageKey.empty()) return;
    Json queue = Json::array();
    for (const DataInfo& batch : _queueCache) queue.push_back(batch.ToJson());
    Utility::LocalStoreOperator::SetString(_dispatchQueueStorageKey, CompactJson(queue));
}

void ServerPlant::DequeueEnabled() {
    if (_openDequeue) {
        if (_awaitingAnswer) return;
        // Likewise a retry on the list of an engine that is gone.
        const std::shared_ptr<Time::DelayCallBack> list = CurrentList();
        if (_dequeueCallBackID != 0 && list && _retryOn.lock() == list) return;
    }
    Dequeue();
}

void ServerPlant::Idle() {
    _openDequeue = false;
    _curDispatch = nullptr;
}

void ServerPlant::CancelRetry() { Unschedule(_dequeueCallBackID, _retryOn); }

void ServerPlant::Dequeue() {
    CancelRetry();
    if (_queueCache.empty() || !_dispatchServlet.Logined()) {
        Idle();
        return;
    }
    _openDequeue = true;
    _curDispatch = &_queueCache.front();
    const std::uint64_t serial = ++_postSerial;
    _awaitingAnswer = true;
    const Guard guard = _self;
    // A copy: an answer given inside Post may drop the batch from the queue.
    const DataInfo batch = *_curDispatch;
    std::shared_ptr<HttpRequest> request =
        _dispatchServlet.Post(_dbName, batch, [guard, serial](bool accepted) {
            if (auto self = guard.lock()) (*self)->OnPostAnswer(serial, accepted);
        });
    // A servlet may answer before Post returns; then this request is done.
    if (_awaitingAnswer && serial == _postSerial) _curRequest = std::move(request);
}

void ServerPlant::OnPostAnswer(std::uint64_t serial, bool accepted) {
    if (!_awaitingAnswer || serial != _postSerial) return;
    _awaitingAnswer = false;
    _curRequest.reset();
    if (accepted) {
        _queueCache.pop_front();
        _curDispatch = nullptr;
        WriteQueue();
        Dequeue();
        return;
    }
    // The batch stays first; the retry posts it again.
    const Guard guard = _self;
    _dequeueCallBackID = Schedule(
        CurrentList(), DequeueRetryTime,
        [guard] {
            if (auto self = guard.lock()) (*self)->Dequeue();
        },
        _retryOn, _dbName);
    if (_dequeueCallBackID == 0) Idle();
}

std::optional<std::string> ServerPlant::GetRemoteData(std::string_view sBody) const {
    Json map = Json::parse(sBody.begin(), sBody.end(), nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        pk::Log::Error("ServerPlant " + _dbName + ": the server's data is not a JSON object; nothing merged");
        return std::nullopt;
    }
    DataInfo::Map collected;
    for (const DataInfo& batch : _queueCache)
        for (const auto& [key, value] : batch.data) collected.Set(key, value);
    for (const auto& [key, value] : collected) WritePath(map, key, value);
    return CompactJson(map);
}

} // namespace Tolvane::DataCenter
