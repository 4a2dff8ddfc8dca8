#pragma once

#include <cstdint>

// Why a gift is offered; the gift stall table lists gifts per tier and type.
enum class GiftTriggerType : std::int32_t {
    Cheap = 1,
    Expensive = 2,
    CommonProp = 3,
    NoAds = 10,
    Recall = 20,
    Random = 21,
    Gold = 100,
    EnergyProp = 103,
    BackProp = 110,
    RefreshProp = 111,
    TemporaryProp = 112,
};

// The kinds of a gift's pop condition ("type,value").
enum class GiftCondition : std::int32_t {
    Level = 1,
    LoginCountDay = 2,
    LoginCount = 3,
    BuyGiftId = 4,
    NoConsumeTime = 5,
    OfflineTime = 6,
};
