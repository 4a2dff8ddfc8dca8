/*
 * Keeps the player's running statistics: launches and play days, purchases, ad counts and revenue,
 * revives, gold and stars. One field table lists the stored values, and PK_DB_MODEL expands it
 * into the base class. Track adds a single date that stays outside that table.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include "platform/engine/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace UserData {

// clang-format off
#define PK_TRACK_FIELDS(X) \
    X(VALUE, std::int32_t, openAppCount,            OpenAppCount,            0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, lastLoginDay,            LastLoginDay,            0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, playDays,                PlayDays,                0,    Save, Remote, Remote) \
    X(VALUE, std::string,  loginTime,               LoginTime,               "",   Save, Remote, Remote) \
    X(VALUE, std::int32_t, buyNum,                  BuyNum,                  0,    Save, Remote, Remote) \
    X(VALUE, std::string,  buyInterval,             BuyInterval,             "",   Save, Remote, Remote) \
    X(VALUE, std::int32_t, afAdRewardAD,            AfAdRewardAD,            0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, afInsertionADs,          AfInsertionADs,          0,    Save, Remote, Remote) \
    X(VALUE, float,        adsRevenue,              AdsRevenue,              0.0f, Save, Remote, Remote) \
    X(VALUE, float,        adsRevenueMax,           AdsRevenueMax,           0.0f, Save, Remote, Remote) \
    X(VALUE, float,        lifetimeRevenue,         LifetimeRevenue,         0.0f, Save, Remote, Remote) \
    X(VALUE, float,        firebaseTotalAdsRevenue, FirebaseTotalAdsRevenue, 0.0f, Save, Remote, Remote) \
    X(VALUE, std::int32_t, totalInterstitialSucNum, TotalInterstitialSucNum, 0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, totalRewardVideoSucNum,  TotalRewardVideoSucNum,  0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, thatDayResurgenceCount,  ThatDayResurgenceCount,  0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, totalResurgenceCount,    TotalResurgenceCount,    0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, mossBrick_GameNum,       MossBrick_GameNum,       0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, totalGetGoldNum,         TotalGetGoldNum,         0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, totalUseGoldNum,         TotalUseGoldNum,         0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, totalGetStarNum,         TotalGetStarNum,         0,    Save, Remote, Remote) \
    X(VALUE, std::int32_t, adsNumBanner,            AdsNumBanner,            0,    Save, Remote, Remote) \
    X(VALUE, float,        totalConsume,            TotalConsume,            0.0f, Save, Remote, Max)
// clang-format on

class BaseTrack : public Tolvane::DataCenter::DataModel {
    // An accessor reads without an argument and writes with one. The ad manager uses both forms
    // for a banner impression: a count of 4 is read, raised and stored as 5. Counts are 32-bit
    // integers, whereas the revenue fields and totalConsume are floats. totalConsume is also the
    // one row that ends in Max instead of Remote, so keep that column when copying a row.
    PK_DB_MODEL(BaseTrack, PK_TRACK_FIELDS)
};

// dtCurDay is not a row of the field table, so the macro knows nothing of it. It starts
// value-initialised in each new object and has to be set again in every run before it is read.
class Track final : public BaseTrack {
public:
    static constexpr std::string_view ModelName = "Track";

    // The local date of this launch's login bookkeeping; not persisted.
    pk::DateTime dtCurDay{};
};

} // namespace UserData
