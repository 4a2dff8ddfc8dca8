/*
 * Keeps the granted transaction ids as one JSON array of strings under a single preference-store
 * key. Nothing is cached here: Has and Add both go through All, which reads and parses the whole
 * entry on each call, and Add writes the whole array back with the new id at the end.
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
    // With exceptions off, broken JSON gives a discarded value, which is no array, so it takes the
    // same logged path as valid JSON of another kind.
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

bool PurchaseLedger::Add(std::string_view transactionId) {
    try {
        std::vector<std::string> ids = All();
        // An id already listed counts as success without a write: adding "a" to ["a"] leaves
        // ["a"].
        if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) return true;
        ids.emplace_back(transactionId);
        return Store::SetString(Key, nlohmann::json(ids).dump());
    } catch (const std::exception& e) {
        // An id the JSON writer refuses (not UTF-8) must not end the program
        // between a grant and its record; the caller keeps the purchase open.
        pk::Log::Error(std::string(Key) + ": a transaction id could not be recorded: " + e.what());
        return false;
    }
}
