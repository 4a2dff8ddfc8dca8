/*
 * Binds one model to its preference storage and server queue under a single store name. Setters on
 * the model call back through its Assemble pointer, and the field table supplies the policy for
 * each name. Construction leaves the model at its defaults; stored values arrive only with
 * ReadLocalData.
 */
#pragma once

#include "game/core/data/DataModel.h"
#include "game/core/data/IAssemble.h"
#include "game/core/data/IDispatchServlet.h"
#include "game/core/data/IStoragePlant.h"
#include "game/core/data/ServerPlant.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tolvane::DataCenter {

// The store of one model class T: owns the one instance, its storage plant
// and its server queue, and knows every field's policy.
template <class T>
class AssembleDB final : public IAssemble {
public:
    AssembleDB(const IDispatchServlet& servlet, std::unique_ptr<IStoragePlant> plant, std::string_view name)
        : _dbName(name.empty() ? std::string(T::ModelName) : std::string(name)),
          _rawData(std::make_unique<T>()),
          _storagePlant(std::move(plant)),
          _serverPlant(servlet, _dbName) {
        // Set only after T's constructor has assigned the defaults, so SaveField does nothing
        // while they are filled in.
        _rawData->Assemble = this;
        _storagePlant->Initialize(_dbName);
        for (const FieldInfo& info : T::FieldTable()) _dictValueType.emplace(info.name, &info);
    }
    // Members die in reverse order, the plants before the model, so a save from T's destructor
    // must find no store.
    ~AssembleDB() override { _rawData->Assemble = nullptr; }

    T& RawData() { return *_rawData; }

    void InitLocalData() override { _rawData->InitData(); }
    void ReadLocalData() override {
        _rawData->BeforeReadLocalData();
        for (const FieldInfo& info : T::FieldTable()) _storagePlant->Read(*_rawData, info);
        _rawData->ReadLocalData();
    }
    // A field absent from storage keeps its value on reading, so stored fields first return to
    // their defaults. Fields with policy None keep their current value, unlike in InitLocalData.
    void ReloadLocalData() override {
        const T defaults;
        for (const FieldInfo& info : T::FieldTable())
            if (info.valueType.kStore != DBStoreType::None) info.assign(*_rawData, defaults);
        ReadLocalData();
    }
    ServerPlant& GetServer() override { return _serverPlant; }
    const std::string& DBName() const override { return _dbName; }
    void Send() override { _serverPlant.Send(); }

    // Matches whole field names only: with a field "items", the entry key "items.5" gives nullptr.
    const FieldInfo* FindField(std::string_view name) const override {
        auto it = _dictValueType.find(name);
        return it == _dictValueType.end() ? nullptr : it->second;
    }

protected:
    IStoragePlant& StoragePlant() override { return *_storagePlant; }
    const DataModel& Data() const override { return *_rawData; }

private:
    // Must stay declared before _serverPlant, whose constructor receives it.
    std::string _dbName;
    std::unique_ptr<T> _rawData;
    std::unique_ptr<IStoragePlant> _storagePlant;
    ServerPlant _serverPlant;
    // Keys and pointers refer to T's static field table, so they stay valid without copies.
    std::unordered_map<std::string_view, const FieldInfo*> _dictValueType;
};

} // namespace Tolvane::DataCenter
