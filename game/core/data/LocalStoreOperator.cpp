#include "game/core/data/LocalStoreOperator.h"

#include "game/core/data/AppUtil.h"
#include "game/core/timers/DelayCallBack.h"

#include "platform/engine/Log.h"

#include <exception>
#include <stdexcept>

namespace Tolvane::DataCenter::Utility {

void LocalStoreOperator::SetStore(pk::PrefStore* store) {
    if (auto list = _pendingOn.lock()) list->Remove(_pendingId);
    _pendingOn.reset();
    _pendingId = 0;
    _bPrefsSaveWaiting = false;
    _deferredFlushFailing = false;
    _store = store;
    if (store) AppUtil::Task();
}

pk::PrefStore& LocalStoreOperator::Store() {
    if (!_store) throw std::logic_error("LocalStoreOperator: no preference store is set");
    return *_store;
}

bool LocalStoreOperator::SetEncoded(std::string_view key, const PrefValue& value) {
    if (key.empty()) return false;
    pk::PrefStore& store = Store();
    const bool written = std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int32_t>)
                return store.SetInt(key, v);
            else if constexpr (std::is_same_v<V, float>)
                return store.SetFloat(key, v);
            else
                return store.SetString(key, v);
        },
        value);
    // Runs even when the store refused the write; the result still reports the refusal.
    PrefsSave();
    return written;
}

// The default counts only for an absent key: a stored 2 reads false even when b is true.
bool LocalStoreOperator::GetBool(std::string_view key, bool b) { return Store().GetInt(key, b ? 1 : 0) == 1; }

std::string LocalStoreOperator::GetString(std::string_view key, std::string_view value) {
    return Store().GetString(key, value);
}

bool LocalStoreOperator::SetString(std::string_view key, std::string_view value) {
    if (key.empty()) return false;
    const bool written = Store().SetString(key, value);
    PrefsSave();
    return written;
}

bool LocalStoreOperator::IsHave(std::string_view key) { return Store().HasKey(key); }

bool LocalStoreOperator::DeleteAll() {
    const bool deleted = Store().DeleteAll();
    PrefsSave();
    return deleted;
}

bool LocalStoreOperator::Save() { return Store().Flush(); }

void LocalStoreOperator::PrefsSave() {
    if (AutoSaveIntervalTime == 0) return;
    // A pending flush whose list went away with its engine no longer counts.
    if (_bPrefsSaveWaiting && !_pendingOn.expired()) return;
    // The change is already in the store, so a scheduling failure is logged rather than thrown to
    // the writer, and the next write tries again.
    try {
        auto& list = AppUtil::DelayCallBack();
        const std::int32_t id = list.Add(AutoSaveIntervalTime, &LocalStoreOperator::DeferredFlush);
        // An id of 0 is taken as not scheduled, so nothing is recorded as pending.
        if (id == 0) return;
        _pendingId = id;
        _pendingOn = AppUtil::DelayCallBackShared();
        _bPrefsSaveWaiting = true;
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("LocalStoreOperator: the deferred flush could not be scheduled: ") + e.what());
    }
}

void LocalStoreOperator::DeferredFlush() {
    // The mark is cleared whatever the flush did, so the next write schedules again.
    _bPrefsSaveWaiting = false;
    _pendingId = 0;
    bool flushed = false;
    try {
        flushed = _store && _store->Flush();
    } catch (const std::exception& e) {
        pk::Log::Error(e.what());
    }
    // A store that cannot flush (a read-only one says so when it opens) would
    // repeat this every minute: a run of failures is logged at its first.
    if (!flushed && !_deferredFlushFailing)
        pk::Log::Error("LocalStoreOperator: the deferred flush of the preference store failed; later failures are "
                       "not logged until one succeeds");
    _deferredFlushFailing = !flushed;
}

void LocalStoreOperator::RegisterApplicationEvent() {
    if (_isRegisterEnd) return;
    _isRegisterEnd = true;
    // The handler looks up the store when the pause comes, so it may be registered before SetStore
    // and follows a later replacement.
    AppUtil::OnAppPause([](bool paused) {
        if (paused && _store) Save();
    });
}

} // namespace Tolvane::DataCenter::Utility
