#pragma once

#include "game/core/data/PrefCodec.h"

#include "platform/storage/PrefStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tolvane::Time {
class DelayCallBack;
}

namespace Tolvane::DataCenter::Utility {

// The one access layer to the preference store: values of any type onto the
// store's three kinds (see PrefCodec.h), and the flushes to disk.
//
// Flushes: 60 s (AutoSaveIntervalTime) after the first write that found none
// pending, on the layer's own delay list; at once when the app is paused; and
// whenever Save is called. Later writes neither postpone a pending flush nor
// add another; an immediate flush leaves a pending one in place.
class LocalStoreOperator {
public:
    // Seconds from the first unflushed write to the deferred flush; 0 turns
    // the deferred flush off.
    static inline std::int32_t AutoSaveIntervalTime = 60;

    // The store underneath (the game's SQLite store in the persistent folder).
    // Replacing it drops a pending deferred flush. Using the layer without a
    // store is a programming error (std::logic_error).
    static void SetStore(pk::PrefStore* store);
    static pk::PrefStore& Store();

    // Writes value under key and schedules the deferred flush. An empty key
    // writes nothing and schedules nothing; false then, or when the store
    // refused the write (it logs why).
    template <class T>
    static bool Set(std::string_view key, const T& value) {
        return SetEncoded(key, PrefCodec::Encode(value));
    }
    static bool SetEncoded(std::string_view key, const PrefValue& value);

    // The stored value read as T; nothing only for the JSON kinds.
    template <class T>
    static std::optional<T> Get(std::string_view key) {
        return PrefCodec::Decode<T>(Store(), key);
    }
    static bool GetBool(std::string_view key, bool b);
    static std::string GetString(std::string_view key, std::string_view value);
    static bool SetString(std::string_view key, std::string_view value);

    // The JSON text of obj, without scheduling a flush.
    template <class T>
    static bool SetObject(std::string_view key, const T& obj) {
        if (key.empty()) return false;
        return Store().SetString(key, DBJson<T>::To(obj).dump());
    }

    // Model and key writes made while it lives land together or not at all
    // (pk::PrefBatch over the store): Commit lands them, and a batch that goes
    // uncommitted, or a process that dies first, leaves none. The deferred
    // flush is scheduled as for any write.
    //   auto batch = LocalStoreOperator::Batch();
    static pk::PrefBatch Batch() { return pk::PrefBatch(Store()); }

    static bool IsHave(std::string_view key);
    // Deletes every key (model keys and all others), schedules the deferred flush.
    static bool DeleteAll();
    // Flushes the store to disk now; false when the store reports a failure.
    static bool Save();
    static void PrefsSave();
    // Registers, once per run, the flush when the app is paused.
    static void RegisterApplicationEvent();

    static bool FlushPending() { return _bPrefsSaveWaiting; }

private:
    static void DeferredFlush();

    static inline pk::PrefStore* _store = nullptr;
    static inline bool _bPrefsSaveWaiting = false;
    static inline bool _isRegisterEnd = false;
    static inline bool _deferredFlushFailing = false;
    static inline std::int32_t _pendingId = 0;
    static inline std::weak_ptr<Time::DelayCallBack> _pendingOn;
};

} // namespace Tolvane::DataCenter::Utility
