#include "game/core/data/ServerPlant.h"

namespace Tolvane::DataCenter {

void ServerPlant::AddDataCache(std::string_view key, Utility::Json value) {
    if (!_dispatchServlet.Logined()) return;
    auto it = _dataCache.find(key);
    if (it == _dataCache.end())
        _dataCache.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void ServerPlant::Send() {}

} // namespace Tolvane::DataCenter
