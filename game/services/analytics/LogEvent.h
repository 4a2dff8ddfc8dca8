#pragma once

#include "game/core/util/EnumExtend.h"
#include "game/services/ads/AdPlace.h"
#include "game/services/native/AdRecords.h"
#include "game/services/native/NativeTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct cfgStores;

// The one analytics hub. An event is built fluently and sent to one or more
// of the four services, which are reached only through the native wrappers.
// Every event is built in its own Event value, so building one can never mix
// parameters into another:
//
//   LogEvent::I().Track("Game_Pause").CommonAttr().Send(false);
//   LogEvent::I().Track("").Add("MaxLevel", maxLv).UserSet();
class LogEvent {
public:
    static constexpr std::string_view AdPlatformName = "AdMob";
    static constexpr std::string_view CurrencyName = "USD";
    static constexpr std::string_view tag = "DataPoint  :  ";
    // Event names, milestone lists and the listed purchases.
    static constexpr std::string_view SettingsPath = "Json/Other/analytics";

    static inline std::string LoginType = "app";

    // One event being built: a name and its parameters.
    class Event {
    public:
        Event(LogEvent& hub, std::string name) : _hub(&hub), _name(std::move(name)) {}

        Event& Add(const std::string& key, std::string_view value);
        Event& Add(const std::string& key, const char* value) { return Add(key, std::string_view(value)); }
        Event& Add(const std::string& key, const std::string& value) { return Add(key, std::string_view(value)); }
        Event& Add(const std::string& key, std::optional<double> value);
        Event& Add(const std::string& key, std::int64_t value);
        Event& Add(const std::string& key, std::int32_t value);
        Event& Add(const std::string& key, float value);
        Event& Add(const std::string& key, bool value);
        Event& Add(const std::string& key, nlohmann::json value);
        template <NamedEnum E>
        Event& Add(const std::string& key, E value) {
            return Add(key, std::string_view(EnumExtend::Name(value)));
        }

        // "IsNew": the player is on their first play day.
        Event& IsNew();
        // "Level_ID" (highest level reached) and "IsNew"; the flag is ignored.
        Event& CommonAttr(bool flag = true);
        // "LevelType": "Continue" for a repeated level, "New" otherwise.
        Event& IsRepeatLevel();
        // "GameType": "Challenge" while a challenge level is played, else "Normal".
        Event& GameType();

        // The main service; with attribution also AppsFlyer and Firebase.
        Event& Send(bool withAttribution);
        // AppsFlyer, then Firebase unless the name is excluded from it.
        Event& SendAF();
        // The parameters as user properties of the main service.
        Event& UserSet();
        Event& UserSetOnce();
        Event& UserAdd();

        const std::string& Name() const { return _name; }
        const NativeTable& Parameters() const { return _parameters; }

    private:
        LogEvent* _hub;
        std::string _name;
        NativeTable _parameters;
    };

    // What the level events read from the game scene: the steps the level has
    // now and whether its board is deadlocked. Set by the game manager; a
    // missing reader reads 0 and false.
    struct LevelSource {
        std::function<std::int32_t()> steps;
        std::function<bool()> deadlocked;
    };

    static LogEvent& I();
    // Frees the hub; the next I reads its settings again. For tests.
    static void Dispose();

    LogEvent();

    // A new event of this name; an empty name prepares a user-property update.
    Event Track(std::string name);
    // Starts the main service's timer for the next event of this name.
    void TimeEvent(std::string_view name);

    void Init();
    void SetSuperProperties(const NativeTable& properties);
    void SetUserProperty(std::string_view name, std::string_view value);
    void LogTrack(std::string_view title, const NativeTable& table) const;

    void SetLevelSource(LevelSource source) { _levelSource = std::move(source); }

    // Ads (the ad manager)
    void Ads_RewardVideoClick(AdRewardPlace placement);
    void Ads_RewardVideoSuc(AdRewardPlace placement);
    void Ads_RewardVideoSuc(const AdImpressionData& data);
    void Ads_RewardVideoReturn(AdRewardPlace placement, std::string_view s_adv_name);
    void Ads_Interstitial_Click(InterPlace placement);
    void Ads_Interstitial(InterPlace placement);
    void Ads_Interstitial(const AdImpressionData& data);
    void Ads_Banner();
    // Nothing when data is missing.
    void Ads_Impression_FireBase(const AdImpressionData* data);
    void Ads_Total_Revenue_FireBase() {}
    void NoAds_Banner_Buy() {}
    AdRewardPlace _Get_RewardedVideo_Place() const { return _adRewardPlace; }
    InterPlace _Get_Interstitial_Place() const { return _inter_place; }

    // Offers, home and store
    void Ads_NoAdsOpen(std::string_view sign);
    void Ads_Gift_Click(std::string_view sProductId, std::string_view sign);
    void Ads_Gift_Buy(std::string_view sProductId);
    void HomeButtonClick(std::string_view type);
    void HomeIconClick(std::string_view type);
    void HomeFrameOpen(std::string_view name, std::string_view openType);
    void Shoping_Open(std::string_view openType);
    void ShoppingCommodityClick(std::string_view sProductId);
    void ShoppingCommodityBuy(std::string_view sProductId);

    // The level
    void Level_Start(bool isRepeat, std::int32_t levelDataID);
    void Level_Quit(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t modelResidualNumber);
    void Level_Victory(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t useItemBackCount,
                       std::int32_t useItemHammerCount, std::int32_t starNumber);
    void Level_Fail(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t modelResidualNumber,
                    std::int32_t useItemBackCount, std::int32_t useItemHammerCount);
    void Level_Revive(std::string_view reviveType);
    void Level_Reset();
    void Level_GamePause();
    void Level_GamePauseClose(std::string_view s_param);
    void LevelBox_Reward(std::string_view rewardType, std::int32_t boxLevel, std::string_view item);
    void ModelBox_Reward(std::string_view rewardType, std::int32_t boxModel, std::string_view item);
    void TileSkin_Get(std::string_view type, std::int32_t skinID);
    void TileSkin_Use(std::int32_t skinID);
    void ResultKey_Get(std::string_view getType);

    // Attribution milestones
    void AF_Level(std::int32_t value);
    void AF_Revival(std::int32_t value);
    void AF_PropHintUse();
    void AF_AdRewardAD();
    void AF_InsertionADs();
    void AF_FirstLogin();
    void AF_Purchase(const cfgStores& cfg);

    // Sends "af_"+key, "fb_"+key, and the numbered pair when value is listed;
    // callback, when given, may keep the numbered Facebook event back.
    void TrackArrayAF(std::string_view key, std::int32_t value, const std::vector<std::int32_t>& array,
                      const std::function<bool(const std::string&)>& callback = nullptr);

    std::vector<std::string> sFirebaseAnalyticsExclusions;
    std::vector<std::int32_t> _AF_AdRewardAD;
    std::vector<std::int32_t> _AF_InsertionADs;
    std::vector<std::int32_t> _AF_Level;
    std::vector<std::int32_t> _AF_PropHintUse;
    std::vector<std::int32_t> _AF_Revival;
    std::vector<std::string> _AF_Purchase_Product;

    AdRewardPlace _adRewardPlace = AdRewardPlace::None;
    InterPlace _inter_place = InterPlace::AdInterstitial;
    bool _bRepeatLevel = false;

private:
    friend class Event;

    std::int32_t Steps() const;
    bool Deadlocked() const;

    LevelSource _levelSource;

    static inline std::unique_ptr<LogEvent> _instance;
};

namespace SDKFirebase {
inline bool bFirebaseCheck = false;
inline bool bCanUseFirebase = false;
// Marks Firebase as checked and usable.
void InitCheck();
} // namespace SDKFirebase
