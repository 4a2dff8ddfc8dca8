/*
 * Loads or resets the registered stores by walking them in registration order, and finds one by
 * its exact name.
 */
#include "game/core/data/DataManager.h"

namespace Tolvane::DataCenter {

DataManager& DataManager::I() {
    static DataManager instance;
    return instance;
}

void DataManager::LoadData(const std::function<void()>& callback) {
    // Reading finishes before the callback runs, so the callback can use the loaded models.
    LoadLocalData();
    if (callback) callback();
}

void DataManager::LoadLocalData() {
    for (auto& store : _assembles) store->ReadLocalData();
}

void DataManager::InitLocalDataAll() {
    for (auto& store : _assembles) store->InitLocalData();
}

IAssemble* DataManager::Find(std::string_view dbName) const {
    for (const auto& store : _assembles)
        if (store->DBName() == dbName) return store.get();
    return nullptr;
}

// Creates the default creator on first use and keeps it for later stores.
IPlantCreator& DataManager::PlantCreator() {
    if (!_plantCreator) _plantCreator = std::make_unique<DefaultPlantCreator>();
    return *_plantCreator;
}

} // namespace Tolvane::DataCenter
