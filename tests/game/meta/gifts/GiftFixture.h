#pragma once

#include "tests/game/meta/MetaFixture.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/gift_const.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/meta/gifts/GiftButtonsBox.h"
#include "game/meta/gifts/GiftDataMgr.h"
#include "game/meta/gifts/GiftPop.h"
#include "game/meta/gifts/GiftPropDialog.h"
#include "game/meta/gifts/GiftTemplates.h"
#include "game/player/GiftStalls.h"
#include "game/player/Track.h"
#include "game/player/User.h"
#include "game/services/purchases/GiftType.h"
#include "game/services/purchases/InternalPurchaseMgr.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

// Gift tables of the test's own on a manual clock (local time = UTC), the
// gift screens registered, a fresh run of the gift rules per test. Store
// rows 1-9 are single gift products, 20-22 the tiers of a multi-tier gift
// (appended to the rows Base made, which keep their place).
template <class Base>
class GiftFixtureOf : public Base {
protected:
    using Base::clock;
    using Base::engine;

    GiftFixtureOf() {
        GiftTemplates::Register(engine.Templates());
        gift_const::giftStallsMin = 1;
        gift_const::giftStallsMax = 3;
        gift_const::giftStallsDefault = 1;
        gift_const::giftStallsUpCondition = "1|2|3";
        gift_const::giftStallsDownTime = "72|72|72";
        gift_const::showGiftButtonNum = 4;
        gift_const::giftStallsUpDirectly = "4.99,2|9.99,3";
        // Rows are kept by address: no table may move once the rules read it.
        ConfigManager::cfgStores.reserve(ConfigManager::cfgStores.size() + 64);
        ConfigManager::cfgGift.reserve(64);
        for (int i = 1; i <= 9; ++i) Store(i, GiftType::GiftPop, "0,100|10,1", 0.99f * static_cast<float>(i));
        for (int i = 20; i <= 22; ++i) Store(i, GiftType::GiftPop, "10," + std::to_string(i - 19), 1.99f);
        SetNow(2024, 5, 1, 10);
        DB::User->MaxLv(30);
        GiftDataMgr::Dispose();
    }
    ~GiftFixtureOf() override {
        GiftDataMgr::Dispose();
        gift_const::giftStallsMin = gift_const::giftStallsMax = gift_const::giftStallsDefault = 0;
        gift_const::giftStallsUpCondition.clear();
        gift_const::giftStallsDownTime.clear();
        gift_const::giftStallsUpDirectly.clear();
        gift_const::showGiftButtonNum = 0;
    }

    // The local (= UTC) time now; the gift record's refresh stamp follows.
    void SetNow(int y, int mo, int d, int h = 0, int mi = 0) {
        clock.SetWall(std::chrono::system_clock::time_point(
            std::chrono::seconds(DateTimeExtend::TotalSeconds(DateTimeExtend::Make(y, mo, d, h, mi)))));
        clock.SetLocalOffsetSeconds(0);
        engine.Frame();
    }
    void StampToday() { Stalls().LastLoseFocusTime(UserData::GiftTodayText()); }

    static cfgStores& Store(int index, GiftType type, std::string item, float usd) {
        cfgStores row;
        row.index = index;
        row.id = "test.gift" + std::to_string(index) + "|test.ios.gift" + std::to_string(index);
        row.gType = static_cast<int>(type);
        row.name = "Gift " + std::to_string(index);
        row.item = std::move(item);
        row.usd = usd;
        row.discount = 2;
        ConfigManager::cfgStores.push_back(row);
        return ConfigManager::cfgStores.back();
    }
    // A gift offered every day of 2024, one pop a 24-hour period, looping.
    static cfgGift& Gift(int id, std::string storeIndex, int continueTime = 24) {
        cfgGift row;
        row.id = id;
        row.storeIndex = std::move(storeIndex);
        row.propIcon = "GiftCheap";
        row.popTemplate = "GiftPopCheap";
        row.showTime = "2024.1.1-2025.1.1";
        row.showWeek = "-1";
        row.continueTime = continueTime;
        row.isLoop = true;
        row.popCycle = 1;
        ConfigManager::cfgGift.push_back(row);
        return ConfigManager::cfgGift.back();
    }
    static void Stall(int tier, GiftTriggerType type, std::string ids) {
        ConfigManager::cfgGiftStalls.push_back({tier, static_cast<int>(type), std::move(ids)});
    }

    UserData::GiftStalls& Stalls() { return *DB::GiftStalls; }
    GiftDataMgr& Mgr() { return GiftDataMgr::I(); }
    std::vector<int> Slots() {
        std::vector<int> ids;
        for (int i = 0; i < gift_const::showGiftButtonNum; ++i) ids.push_back(Stalls().GetShowGiftButtonDataByIndex(i));
        return ids;
    }
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const cfgGift* g : GiftDataMgr::I().buttonShowGifts) ids.push_back(g->id);
        return ids;
    }
};

using GiftFixture = GiftFixtureOf<MetaFixture>;
