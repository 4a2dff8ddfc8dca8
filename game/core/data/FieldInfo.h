#pragma once

#include "game/core/data/DBValueAttribute.h"
#include "game/core/data/PrefCodec.h"

#include "platform/storage/PrefStore.h"

#include <string_view>
#include <utility>

namespace Tolvane::DataCenter {

class DataModel;

// One persisted field of a model: its name (the last part of its key), its
// policy, and how its current value goes into and comes out of the store.
struct FieldInfo {
    std::string_view name;
    DBValueType valueType;
    // The field's current value in its store form.
    Utility::PrefValue (*encode)(const DataModel& data);
    // Assigns the stored value of key to the field; false when the store gave
    // nothing for its type (the field keeps its value).
    bool (*read)(DataModel& data, const pk::PrefStore& store, std::string_view key);
    // Gives the field of to the value it has in from (a model of the same class).
    void (*assign)(DataModel& to, const DataModel& from);
};

template <class M, class T, T M::*Member>
struct FieldAccess {
    static Utility::PrefValue Encode(const DataModel& data) {
        return Utility::PrefCodec::Encode(static_cast<const M&>(data).*Member);
    }
    static bool Read(DataModel& data, const pk::PrefStore& store, std::string_view key) {
        auto value = Utility::PrefCodec::Decode<T>(store, key);
        if (!value) return false;
        static_cast<M&>(data).*Member = std::move(*value);
        return true;
    }
    static void Assign(DataModel& to, const DataModel& from) {
        static_cast<M&>(to).*Member = static_cast<const M&>(from).*Member;
    }
};

} // namespace Tolvane::DataCenter
