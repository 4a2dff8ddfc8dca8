#pragma once

#include "game/core/data/IDispatchServlet.h"
#include "game/core/data/PrefCodec.h"

#include <map>
#include <string>
#include <string_view>

namespace Tolvane::DataCenter {

// A model's queue of changes for the data server: every save of a field
// whose upload policy is Remote arrives here. Changes are kept only while
// the servlet is logged in; until then they are dropped at the door, before
// they are even turned into JSON.
class ServerPlant {
public:
    ServerPlant(const IDispatchServlet& dispatchServlet, std::string dbName)
        : _dispatchServlet(dispatchServlet), _dbName(std::move(dbName)) {}

    template <class TV>
    void Send(std::string_view key, const TV& value) {
        if (_dispatchServlet.Logined()) AddDataCache(key, Utility::DBJson<TV>::To(value));
        Send();
    }
    // A later change of the same key replaces the earlier one.
    void AddDataCache(std::string_view key, Utility::Json value);
    // Hands the cached changes on. Batching and posting are not built: with
    // nobody logged in the cache is always empty.
    void Send();

    const std::string& DBName() const { return _dbName; }
    std::size_t CachedCount() const { return _dataCache.size(); }
    // The cached change of key, or nullptr.
    const Utility::Json* Cached(std::string_view key) const {
        auto it = _dataCache.find(key);
        return it == _dataCache.end() ? nullptr : &it->second;
    }

private:
    const IDispatchServlet& _dispatchServlet;
    std::string _dbName;
    std::map<std::string, Utility::Json, std::less<>> _dataCache;
};

} // namespace Tolvane::DataCenter
