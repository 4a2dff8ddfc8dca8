/*
 * Keeps the granted transaction ids as one JSON array under a single preference key, reading the
 * whole list for each lookup and rewriting it for each new id.
 */
#include "game/services/purchases/PurchaseLedger.h"

#include "game/core/data/LocalStoreOperator.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

std::vector<std::string> PurchaseLedger::All() {
    const std::string text = Store::GetString(Key, "");
    if (text.empty()) return {};
    // With exceptions off, broken text yields a discarded value, which is no array and so takes
    // the error path below.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> ids;
    if (!list.is_array()) {
        pk::Log::Error(std::string(Key) + ": not a list of transaction ids; read as empty");
        return ids;
    }
    for (const auto& id : list)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

bool PurchaseLedger::Has(std::string_view transactionId) {
    const std::vector<std::string> ids = All();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void PurchaseLedger::Add(std::string_view transactionId) {
    std::vector<std::string> ids = All();
    // A known id returns before the write, so adding twice stores it once.
    if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) return;
    ids.emplace_back(transactionId);
    Store::SetString(Key, nlohmann::json(ids).dump());
}
