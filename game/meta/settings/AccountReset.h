#pragma once

#include "game/core/data/DataManager.h"

#include <functional>

// What clearing the account resets: the data manager holding the player
// models (the program's own unless replaced), and the start-up data
// preparation run again once the models hold their defaults, so every
// manager starts over from the fresh player. The program installs the
// preparation; unset, nothing runs.
namespace AccountReset {

inline Tolvane::DataCenter::DataManager*& ModelsPointer() {
    static Tolvane::DataCenter::DataManager* models = nullptr;
    return models;
}
inline Tolvane::DataCenter::DataManager& Models() {
    return ModelsPointer() ? *ModelsPointer() : Tolvane::DataCenter::DataManager::I();
}
// nullptr: the program's own.
inline void SetModels(Tolvane::DataCenter::DataManager* models) { ModelsPointer() = models; }

inline std::function<void()>& Preparation() {
    static std::function<void()> preparation;
    return preparation;
}
inline void SetPreparation(std::function<void()> preparation) { Preparation() = std::move(preparation); }
inline void RunPreparation() {
    if (Preparation()) Preparation()();
}

} // namespace AccountReset
