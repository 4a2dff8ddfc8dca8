#pragma once

#include "game/core/data/AssembleDB.h"
#include "game/core/data/IDispatchServlet.h"
#include "game/core/data/IStoragePlant.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::DataCenter {

// A second store under a name already registered.
class DuplicateStoreError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Owns one store per model type for the whole run, in registration order,
// and loads or resets all of them.
class DataManager final : public IDispatchServlet {
public:
    static constexpr std::string_view FullClassName = "Tolvane.DataCenter.DataManager";

    static DataManager& I();

    DataManager() = default;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Makes the store of T under name (T's class name when empty) and
    // returns its model. A name already registered throws DuplicateStoreError.
    template <class T>
    T& Create(std::string_view name = {}) {
        const std::string dbName = name.empty() ? std::string(T::ModelName) : std::string(name);
        if (Find(dbName)) throw DuplicateStoreError("a store named " + dbName + " already exists");
        auto store = std::make_unique<AssembleDB<T>>(*this, PlantCreator().CreateStoragePlant(dbName), dbName);
        T& model = store->RawData();
        _assembles.push_back(std::move(store));
        return model;
    }

    // Reads every model from the preference store, then calls callback.
    void LoadData(const std::function<void()>& callback);
    // ReadLocalData of every store, in registration order.
    void LoadLocalData();
    // Every model gets its defaults back in memory; nothing is written or deleted.
    void InitLocalDataAll();

    bool Logined() const override { return false; }

    IAssemble* Find(std::string_view dbName) const;
    std::size_t Count() const { return _assembles.size(); }
    // The stores in registration order.
    IAssemble& Store(std::size_t index) const { return *_assembles.at(index); }

private:
    IPlantCreator& PlantCreator();

    std::vector<std::unique_ptr<IAssemble>> _assembles;
    std::unique_ptr<IPlantCreator> _plantCreator;
};

} // namespace Tolvane::DataCenter
