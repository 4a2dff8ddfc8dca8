#pragma once

#include "game/core/data/IStoragePlant.h"

#include <string>
#include <string_view>

namespace Tolvane::DataCenter::Utility {

// The storage plant of one model store: its fields live in the preference
// store under "<model name>.<field name>".
class LocalStoragePlant final : public IStoragePlant {
public:
    void Initialize(std::string_view dbBName) override;
    void Read(DataModel& data, const FieldInfo& info) override;
    void Write(std::string_view name, const PrefValue& value) override;
    void Write(const FieldInfo& info, const DataModel& data) override;
    using IStoragePlant::Write;

    const std::string& DbName() const { return _dbName; }

private:
    const std::string& ComposeKey(std::string_view name);

    std::string _dbName;
    std::string _stringBuilder;  // reused for every key
};

} // namespace Tolvane::DataCenter::Utility
