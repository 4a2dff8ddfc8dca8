/*
 * Joins the model name and a field name into a store key, and moves values through
 * LocalStoreOperator with the field's own encode and read functions. Initialize must come first,
 * since it sets the prefix.
 */
#include "game/core/data/LocalStoragePlant.h"

#include "game/core/data/FieldInfo.h"
#include "game/core/data/LocalStoreOperator.h"

namespace Tolvane::DataCenter::Utility {

void LocalStoragePlant::Initialize(std::string_view dbBName) { _dbName = dbBName; }

// The result refers to the shared buffer, so the next call overwrites it.
const std::string& LocalStoragePlant::ComposeKey(std::string_view name) {
    _stringBuilder.assign(_dbName);
    _stringBuilder += '.';
    _stringBuilder += name;
    return _stringBuilder;
}

void LocalStoragePlant::Read(DataModel& data, const FieldInfo& info) {
    const std::string& key = ComposeKey(info.name);
    // Without this check an absent key would decode as 0 or empty text and replace the field's
    // default.
    if (LocalStoreOperator::IsHave(key)) info.read(data, LocalStoreOperator::Store(), key);
}

void LocalStoragePlant::Write(std::string_view name, const PrefValue& value) {
    LocalStoreOperator::SetEncoded(ComposeKey(name), value);
}

void LocalStoragePlant::Write(const FieldInfo& info, const DataModel& data) {
    LocalStoreOperator::SetEncoded(ComposeKey(info.name), info.encode(data));
}

} // namespace Tolvane::DataCenter::Utility
