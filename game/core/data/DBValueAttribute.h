#pragma once

#include <cstdint>

namespace Tolvane::DataCenter {

// Whether a field is written to the preference store. Save and Permanent
// act alike; only None differs (never written).
enum class DBStoreType : std::int32_t { None = 0, Save = 1, Permanent = 2 };
// Remote: every save is also handed to the model's data-server queue.
enum class DBPutType : std::int32_t { Local = 0, Remote = 1 };
// Recorded per field; nothing reads it.
enum class DBMergeType : std::int32_t { Local = 0, Remote = 1, Max = 2, Min = 3 };

struct DBValueType {
    DBStoreType kStore = DBStoreType::None;
    DBPutType kPut = DBPutType::Local;
    DBMergeType kMerge = DBMergeType::Local;

    friend constexpr bool operator==(const DBValueType&, const DBValueType&) = default;
};

// A field's declared storage policy. A field without one counts as
// (None, Local, Local).
struct DBValueAttribute {
    constexpr DBValueAttribute(DBStoreType kStore, DBPutType kPut, DBMergeType kMerge)
        : valueType{kStore, kPut, kMerge} {}
    DBValueType valueType;
};

inline constexpr DBValueType DefaultValueType{};

} // namespace Tolvane::DataCenter
