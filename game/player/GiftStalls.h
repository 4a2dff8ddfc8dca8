#pragma once

#include "game/core/data/DataModel.h"
#include "game/core/data/OrderedMap.h"
#include "game/player/GiftData.h"

#include <cstdint>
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

// The player's gift record. The tier, slot and offer rules that work on it
// belong to the gift feature and are added with it.
class GiftStalls final : public BaseGiftStalls {
public:
    static constexpr std::string_view ModelName = "GiftStalls";
};

} // namespace UserData
