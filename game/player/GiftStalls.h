#pragma once

#include "game/core/data/DataModel.h"
#include "game/core/data/OrderedMap.h"
#include "game/player/GiftData.h"
#include "game/player/GiftTriggerType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UserData {

using GiftIntMap = Tolvane::DataCenter::OrderedMap<std::string, std::int32_t>;
using GiftTextMap = Tolvane::DataCenter::OrderedMap<std::string, std::string>;
using GiftRecordMap = Tolvane::DataCenter::OrderedMap<std::string, GiftData>;
using StoreIndexList = std::vector<std::int32_t>;

// "yyyyMMddHHmmss" of the local time now, and of today's midnight.
std::string GiftNowText();
std::string GiftTodayText();

// clang-format off
#define PK_GIFTSTALLS_FIELDS(X) \
    X(VALUE, std::int32_t,   stalls,                 Stalls,                 0,                Save,      Local,  Local)  \
    X(VALUE, std::string,    refreshTime,            RefreshTime,            GiftNowText(),    Save,      Local,  Local)  \
    X(VALUE, std::int32_t,   buyCount,               BuyCount,               0,                Save,      Local,  Local)  \
    X(DICT,  GiftIntMap,     showGiftButtonData,     ShowGiftButtonData,     GiftIntMap{},     Save,      Local,  Local)  \
    X(DICT,  GiftIntMap,     showGiftButtonTypeData, ShowGiftButtonTypeData, GiftIntMap{},     Save,      Local,  Local)  \
    X(LIST,  StoreIndexList, recordStoreIndexData,   RecordStoreIndexData,   StoreIndexList{}, Save,      Remote, Remote) \
    X(DICT,  GiftRecordMap,  recordGiftData,         RecordGiftData,         GiftRecordMap{},  Save,      Local,  Local)  \
    X(DICT,  GiftIntMap,     giftTypeIndexData,      GiftTypeIndexData,      GiftIntMap{},     Save,      Local,  Local)  \
    X(DICT,  GiftIntMap,     giftUnlockData,         GiftUnlockData,         GiftIntMap{},     Save,      Local,  Local)  \
    X(DICT,  GiftTextMap,    giftBuyData,            GiftBuyData,            GiftTextMap{},    Save,      Local,  Local)  \
    X(VALUE, std::int32_t,   offlineDays,            OfflineDays,            0,                Permanent, Local,  Local)  \
    X(VALUE, std::string,    lastLoseFocusTime,      LastLoseFocusTime,      GiftTodayText(),  Permanent, Local,  Local)
// clang-format on

class BaseGiftStalls : public Tolvane::DataCenter::DataModel {
    PK_DB_MODEL(BaseGiftStalls, PK_GIFTSTALLS_FIELDS)
};

// The player's gift record: the price tier and its down time, the home
// screen's gift slots, one record per gift, multi-tier progress and the days
// the player stayed away. Every change is stored at once.
class GiftStalls final : public BaseGiftStalls {
public:
    static constexpr std::string_view ModelName = "GiftStalls";

    // The tier: the default on first use, otherwise after the down-time test.
    std::int32_t GetStalls();
    // Clamped to the constants' range; a change restarts the tier's down
    // time, its purchase count and every type's rotation. Nothing when the
    // range is not configured.
    void SetStalls(std::int32_t value);
    void SetRefreshTime();
    void CheckDownStalls();
    void AddBuyCount();
    bool CheckUpStalls();

    std::optional<GiftData> GetGiftDataById(std::int32_t id) const;
    // The gift's record, its period end brought back to now plus the gift's
    // duration (stored, logged) when it lies further ahead: a clock set back,
    // or moved between zones, would otherwise hold the offer for years.
    std::optional<GiftData> GetGiftData(const cfgGift& cfg);
    void SetGiftDataById(std::int32_t id, const GiftData& data);
    GiftData AddGiftData(const cfgGift& cfg);
    // The record; a looping gift's record restarts first when forced, when
    // the gift has no time limit, or when its period is over (not on the day
    // it started, nor once bought when it sells once).
    std::optional<GiftData> FindAndRefresh(const cfgGift& cfg, bool bIsForce);
    void SetGiftDataPop(const cfgGift& cfg);
    void SetGiftDataBuy(const cfgGift& cfg);

    std::int32_t GetShowGiftButtonDataByIndex(std::int32_t index) const;
    void SetShowGiftButtonDataByIndex(std::int32_t index, std::int32_t value);
    std::int32_t GetShowButtonTypeDataByIndex(std::int32_t index) const;
    void SetShowGiftButtonTypeDataByIndex(std::int32_t index, std::int32_t value);
    // -1 when the type has placed nothing in this tier.
    std::int32_t GetGiftTypeIndexData(GiftTriggerType type) const;
    void SetGiftTypeIndexData(GiftTriggerType type, std::int32_t position);
    std::int32_t GetGiftUnlockData(std::int32_t giftId) const;
    void SetGiftUnlockData(std::int32_t giftId, std::int32_t value);
    // The store indexes bought of an unlock-all gift.
    std::vector<std::int32_t> GetGiftBuyData(std::int32_t giftId) const;
    bool HasGiftBuyData(std::int32_t giftId) const;
    void AddGiftBuyData(std::int32_t giftId, std::int32_t storeIndex);
    // The gift's multi-tier progress starts over.
    void RemoveGiftBuyData(std::int32_t giftId);

    // Raises offlineDays to the whole days missed since the last refresh
    // (a refresh on the next day misses none); today becomes the stamp.
    void CheckOfflineTime();

    void AddRecordStoreIndex(std::int32_t storeIndex);
    bool IsRecordStoreIndex(std::int32_t storeIndex) const;
    void RemoveStoreIndex(std::int32_t storeIndex);
};

} // namespace UserData
