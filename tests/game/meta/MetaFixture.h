/*
 * Fills the skin tables, starts the ad and skin services on top of them, and gives derived tests
 * short ways to find a dialog, tap an object and count analytics events. The tables and managers
 * are static, so the destructor empties them again for the next test.
 */
#pragma once

#include "tests/game/services/ServicesFixture.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/meta/rewards/RewardDialogBase.h"
#include "game/meta/skins/MetaTemplates.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/ui/RectTransform.h"

#include <string>

// The game's frame with the skin and reward screens: seven skins (5 and 6
// claimed by video), two colours each, skin 1 the default; the catalogue
// built and the simulated Java side running (videos ready, "succ").
class MetaFixture : public ServicesFixture {
protected:
    MetaFixture() {
        MetaTemplates::Register(engine.Templates());
        base_const::DefaultSkinID = 1;
        for (int id = 1; id <= 7; ++id) {
            cfgSkinDetail row;
            row.SkinFbxPath = "Skins/Skin" + std::to_string(id);
            row.Name = "Skin" + std::to_string(id);
            // Skin 7 uses the icon of skin 1.
            row.Icon = "Skin" + std::to_string(id <= 6 ? id : 1);
            row.AdGet = (id == 5 || id == 6) ? 1 : 0;
            row.Reward = id == 3 ? "0,300|10,1|0,100" : "0,200";
            ConfigManager::cfgSkinDetail[id] = row;
            // Two rows per skin without overlap: skin 1 takes rows 1 and 2, skin 7 takes 13 and
            // 14.
            ConfigManager::cfgSkinColor[2 * id - 1] = cfgSkinColor{id, "red", "#E74C3C"};
            ConfigManager::cfgSkinColor[2 * id] = cfgSkinColor{id, "blue", "#3498DB"};
        }
        RewardDialogBase::ReloadLayout();
        StartJava();
        AdManager::I().Initialize();
        // Comes after the loop because the catalogue is built from the tables.
        SkinManager::I().InitData();
    }
    ~MetaFixture() override {
        SkinManager::Dispose();
        UserData::ISkinGrant::Install(nullptr);
        ConfigManager::Clear();
        base_const::DefaultSkinID = 0;
        RewardDialogBase::ReloadLayout();
    }

    template <class T>
    T* Open() const {
        UIMgr::Entry entry;
        // Null both when no T is open and when the entry's object is not a T.
        return UIMgr::TryGet<T>(entry) ? dynamic_cast<T*>(entry->UIBase.Get()) : nullptr;
    }
    static pk::Vector2 ScreenOf(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        // Corners 0 and 2 are opposite, so their average is the centre.
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void TapOn(pk::SceneObject& o) { Tap(ScreenOf(o)); }
    void TapOn(pk::Component& c) { Tap(ScreenOf(c.Owner())); }

    UserData::Skin& Skins() { return *DB::Skin; }
    UserData::Bag& Bag() { return *DB::Bag; }
    SkinManager& Manager() { return SkinManager::I(); }
    std::vector<std::string> MainEvents() const { return Events("thinkinganalytics"); }
    int CountOf(const std::string& event) const {
        const auto names = MainEvents();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
};
