#pragma once

#include "game/core/data/DBValueAttribute.h"
#include "game/core/data/FieldInfo.h"
#include "game/core/data/IStoragePlant.h"
#include "game/core/data/ServerPlant.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tolvane::DataCenter {

class DataModel;

// A save that names a field its model does not have: a programming error.
class MissingFieldError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A model's store: applies each field's policy to its saves.
class IAssemble {
public:
    virtual ~IAssemble() = default;

    virtual void InitLocalData() = 0;
    virtual void ReadLocalData() = 0;
    // The model as the store holds it now: a stored field the store has no
    // key for gets its default (a rolled-back batch drops the keys it added),
    // and a field the store never holds keeps its value.
    virtual void ReloadLocalData() = 0;
    virtual ServerPlant& GetServer() = 0;
    virtual const std::string& DBName() const = 0;
    virtual void Send() = 0;

    // key is a field name, or a field name, a full stop and an entry key. A
    // field is written under its own key when its store policy is not None
    // (an entry rewrites the whole field) and handed to the server queue when
    // its upload policy is Remote. A field name the model lacks throws
    // MissingFieldError; an entry of an unknown field is ignored.
    template <class TV>
    void Save(std::string_view key, const TV& value) {
        const auto dot = key.find('.');
        if (dot == std::string_view::npos) {
            const FieldInfo& info = RequireField(key);
            if (info.valueType.kStore != DBStoreType::None) StoragePlant().Write(key, value);
            if (info.valueType.kPut == DBPutType::Remote) GetServer().Send(key, value);
            return;
        }
        const FieldInfo* info = FindField(key.substr(0, dot));
        if (!info) return;
        if (info->valueType.kStore != DBStoreType::None) StoragePlant().Write(*info, Data());
        if (info->valueType.kPut == DBPutType::Remote) GetServer().Send(key, value);
    }

    // Writes key unchanged whatever the store policy says (an entry key
    // becomes a key of its own). With putCheck the server queue gets it only
    // for a Remote field (a missing field throws); without, always.
    template <class TV>
    void SaveForced(std::string_view key, const TV& value, bool putCheck) {
        StoragePlant().Write(key, value);
        if (!putCheck) {
            GetServer().Send(key, value);
            return;
        }
        const FieldInfo& info = RequireField(key.substr(0, key.find('.')));
        if (info.valueType.kPut == DBPutType::Remote) GetServer().Send(key, value);
    }

    // The persisted field of that name, or nullptr.
    virtual const FieldInfo* FindField(std::string_view name) const = 0;

protected:
    virtual IStoragePlant& StoragePlant() = 0;
    virtual const DataModel& Data() const = 0;

private:
    const FieldInfo& RequireField(std::string_view name) const {
        if (const FieldInfo* info = FindField(name)) return *info;
        throw MissingFieldError("the model " + DBName() + " has no field \"" + std::string(name) + "\"");
    }
};

} // namespace Tolvane::DataCenter
