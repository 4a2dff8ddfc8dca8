/*
 * Turns game happenings into analytics events and routes them to ThinkingAnalytics, AppsFlyer,
 * Firebase and Facebook. A chain starts in Track, gathers parameters in the Event's own table and
 * ends in a sending call that passes that table on. The hub holds what outlives one event: the
 * milestone lists read from JSON at construction, the last placements, the repeat flag and the
 * level readers. Some calls depend on earlier ones: a click stores the placement that later ad
 * events report, and Level_Start stores the repeat flag before its own chain reads it. Running
 * totals live in DB::Track, and the DB objects may be absent, so their uses are guarded.
 */
#include "game/services/analytics/LogEvent.h"

#include "game/core/config/cfgStores.h"
#include "game/player/Bag.h"
#include "game/player/ChallengeLevel.h"
#include "game/player/DB.h"
#include "game/player/Track.h"
#include "game/player/User.h"
#include "game/services/native/AppsflyerSDK.h"
#include "game/services/native/FacebookSDK.h"
#include "game/services/native/FirebaseSDK.h"
#include "game/services/native/NativeInvoke.h"
#include "game/services/native/ThinkingAnalyticsSDK.h"
#include "game/ui/frame/SceneMgr.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <charconv>

namespace {

// Reads one milestone list. A missing key or a non-array logs an error and gives an empty list,
// while elements that are not integers are skipped silently: [5, "10", 20.5, 30] yields 5 and 30.
std::vector<std::int32_t> Numbers(const nlohmann::json& settings, const char* key) {
    std::vector<std::int32_t> values;
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_array()) {
        pk::Log::Error(std::string("analytics settings: no list \"") + key + "\"");
        return values;
    }
    for (const auto& v : *it)
        if (v.is_number_integer()) values.push_back(v.get<std::int32_t>());
    return values;
}

// The string counterpart of Numbers, with the same rules: an empty list on a wrong shape,
// non-strings skipped.
std::vector<std::string> Texts(const nlohmann::json& settings, const char* key) {
    std::vector<std::string> values;
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_array()) {
        pk::Log::Error(std::string("analytics settings: no list \"") + key + "\"");
        return values;
    }
    for (const auto& v : *it)
        if (v.is_string()) values.push_back(v.get<std::string>());
    return values;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string SceneName() { return SceneMgr::GetCurSceneName(); }

// The price as the "en-US" culture writes a float: the shortest text that reads back.
std::string PriceText(float price) {
    // to_chars writes no terminator, so the text ends at result.ptr. 32 characters are ample for
    // the shortest form of a float: 4.99 gives "4.99" and 5 gives "5".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, result.ptr);
}
} // namespace

// --- Event -------------------------------------------------------------------

LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::string_view value) {
    // Makes an owned string, so the caller's view need not outlive this call.
    _parameters.Set(key, std::string(value));
    return *this;
}
LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::optional<double> value) {
    _parameters.Set(key, value);
    return *this;
}
LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::int64_t value) {
    _parameters.Set(key, value);
    return *this;
}
LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::int32_t value) {
    _parameters.Set(key, value);
    return *this;
}
LogEvent::Event& LogEvent::Event::Add(const std::string& key, float value) {
    _parameters.Set(key, value);
    return *this;
}
LogEvent::Event& LogEvent::Event::Add(const std::string& key, bool value) {
    _parameters.Set(key, value);
    return *this;
}
LogEvent::Event& LogEvent::Event::Add(const std::string& key, nlohmann::json value) {
    _parameters.Set(key, std::move(value));
    return *this;
}

// Without DB::Track the player counts as not new.
LogEvent::Event& LogEvent::Event::IsNew() { return Add("IsNew", DB::Track && DB::Track->PlayDays() == 1); }

LogEvent::Event& LogEvent::Event::CommonAttr(bool) {
    // Level 0 stands for a user that is not loaded.
    Add("Level_ID", DB::User ? DB::User->MaxLv() : 0);
    return IsNew();
}

// Reads the hub's flag when the chain runs, so the flag must be set before this call.
LogEvent::Event& LogEvent::Event::IsRepeatLevel() { return Add("LevelType", _hub->_bRepeatLevel ? "Continue" : "New"); }

LogEvent::Event& LogEvent::Event::GameType() {
    // A challenge level is the pending challenge at the highest level reached.
    const bool challenge = DB::ChallengeLevel && DB::User && DB::ChallengeLevel->ChallengeLevelID() == DB::User->MaxLv();
    // With MaxLv 20, a challenge level ID of 20 gives "Challenge" and 19 gives "Normal"; so does a
    // missing user or challenge record.
    return Add("GameType", challenge ? "Challenge" : "Normal");
}

// The table is passed on but not cleared, so the same event can go to several services in one
// chain.
LogEvent::Event& LogEvent::Event::Send(bool withAttribution) {
    ThinkingAnalyticsSDK::Track(_name, &_parameters);
    if (withAttribution) SendAF();
    return *this;
}

LogEvent::Event& LogEvent::Event::SendAF() {
    AppsflyerSDK::SendEvent(_name, &_parameters);
    // The exclusion is an exact match on the full event name and holds back Firebase alone;
    // AppsFlyer has already been sent the event. Excluding "af_Level" leaves "af_Level_10"
    // untouched.
    const auto& excluded = _hub->sFirebaseAnalyticsExclusions;
    if (std::find(excluded.begin(), excluded.end(), _name) == excluded.end()) FirebaseSDK::LogEvent(_name, &_parameters);
    return *this;
}

// The three user-property calls pass only the parameters. The event name plays no part, which is
// why their chains start with Track("").
LogEvent::Event& LogEvent::Event::UserSet() {
    ThinkingAnalyticsSDK::UserSet(&_parameters);
    return *this;
}
LogEvent::Event& LogEvent::Event::UserSetOnce() {
    ThinkingAnalyticsSDK::UserSetOnce(&_parameters);
    return *this;
}
LogEvent::Event& LogEvent::Event::UserAdd() {
    ThinkingAnalyticsSDK::UserAdd(&_parameters);
    return *this;
}

// --- the hub -----------------------------------------------------------------

LogEvent& LogEvent::I() {
    // The first call constructs the hub, which loads the settings as a side effect.
    if (!_instance) _instance = std::make_unique<LogEvent>();
    return *_instance;
}

// An Event holds a raw pointer to its hub, so no Event made earlier may go through SendAF or
// IsRepeatLevel after this.
void LogEvent::Dispose() { _instance.reset(); }

LogEvent::LogEvent() {
    const auto text = pk::Resources::LoadText(SettingsPath);
    // Parsing runs with exceptions off. Malformed text gives a discarded value, which is not an
    // object, so it ends in the same error branch as a missing resource.
    const auto settings = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!settings.is_object()) {
        // All lists stay empty after this return: no numbered milestones, no purchase events, and
        // no Firebase exclusions. The unnumbered "af_" and "fb_" events still go out.
        pk::Log::Error("analytics settings \"" + std::string(SettingsPath) + "\" missing or not a JSON object; no milestones");
        return;
    }
    sFirebaseAnalyticsExclusions = Texts(settings, "FirebaseExclusions");
    _AF_AdRewardAD = Numbers(settings, "AF_AdRewardAD");
    _AF_InsertionADs = Numbers(settings, "AF_InsertionADs");
    _AF_Level = Numbers(settings, "AF_Level");
    _AF_PropHintUse = Numbers(settings, "AF_PropHintUse");
    _AF_Revival = Numbers(settings, "AF_Revival");
    _AF_Purchase_Product = Texts(settings, "AF_Purchase_Product");
}

LogEvent::Event LogEvent::Track(std::string name) { return Event(*this, std::move(name)); }

void LogEvent::TimeEvent(std::string_view name) { ThinkingAnalyticsSDK::TimeEvent(name); }

void LogEvent::Init() {
    ThinkingAnalyticsSDK::Initialize();
    ThinkingAnalyticsSDK::EnableAutoTrack();
}

void LogEvent::SetSuperProperties(const NativeTable& properties) { ThinkingAnalyticsSDK::SetSuperProperties(&properties); }

void LogEvent::SetUserProperty(std::string_view name, std::string_view value) { FirebaseSDK::SetUserProperty(name, value); }

void LogEvent::LogTrack(std::string_view title, const NativeTable& table) const {
    std::string text(tag);
    text += title;
    text += " ";
    // Serialising can throw, for example when dump meets a string that is not valid UTF-8. The
    // exception's text then takes the place of the JSON, so a diagnostic line does not disturb the
    // caller.
    try {
        text += NativeInvoke::ToJson(table).dump();
    } catch (const std::exception& e) {
        text += e.what();
    }
    pk::Log::Info(text);
}

// Calling an empty std::function throws, hence the test before each reader is used.
std::int32_t LogEvent::Steps() const { return _levelSource.steps ? _levelSource.steps() : 0; }
bool LogEvent::Deadlocked() const { return _levelSource.deadlocked ? _levelSource.deadlocked() : false; }

// Ads

void LogEvent::Ads_RewardVideoClick(AdRewardPlace placement) {
    // Kept for the success, value and return events, which report this placement rather than one
    // of their own. The click must therefore be logged before them.
    _adRewardPlace = placement;
    Track("Ads_Click").GameType().Add("AdsType", placement).Add("OpenUi", SceneName()).CommonAttr().Send(false);
}

// The argument is ignored; "AdsType" is the placement of the last click.
void LogEvent::Ads_RewardVideoSuc(AdRewardPlace) {
    std::int32_t count = 0;
    if (DB::Track) {
        count = DB::Track->TotalRewardVideoSucNum() + 1;
        // The new total is stored before the events are sent. With 4 so far, 5 is stored and
        // "Ad_excitation" is set to 5; without DB::Track it is set to 0.
        DB::Track->TotalRewardVideoSucNum(count);
    }
    Track("Ads_Suc").Add("AdsType", _adRewardPlace).Add("OpenUi", SceneName()).CommonAttr().Send(true);
    Track("").Add("Ad_excitation", count).UserSet();
}

void LogEvent::Ads_RewardVideoSuc(const AdImpressionData& data) {
    Track("Ads_Suc_Value")
        .GameType()
        .Add("AdsType", _adRewardPlace)
        .Add("AdNetwork", data.Mediation)
        .Add("Precision", data.Precision)
        .Add("Value", data.Value)
        .Add("Currency", data.CurrencyCode)
        .Add("OpenUi", SceneName())
        .CommonAttr()
        .Send(true);
    // The attribution milestone advances here, with the impression data, and not in the placement
    // overload.
    AF_AdRewardAD();
}

// Neither argument is used: the placement comes from the last click. "AdsNum" goes through
// UserAdd, so 1 is an increment, not a total.
void LogEvent::Ads_RewardVideoReturn(AdRewardPlace, std::string_view) {
    Track("Ads_Return").GameType().Add("AdsType", _adRewardPlace).CommonAttr().Send(false);
    Track("").Add("AdsNum", 1).UserAdd();
}

// Sends nothing. It only stores the placement for the value event, because AdImpressionData is not
// asked for one; the placement overload of Ads_Interstitial reports its own argument and leaves
// this field alone.
void LogEvent::Ads_Interstitial_Click(InterPlace placement) { _inter_place = placement; }

void LogEvent::Ads_Interstitial(InterPlace placement) {
    std::int32_t times = 0;
    if (DB::Track) {
        times = DB::Track->TotalInterstitialSucNum() + 1;
        DB::Track->TotalInterstitialSucNum(times);
    }
    Track("Ads_Interstitial").GameType().Add("AdsType", placement).Add("Times", times).CommonAttr().Send(true);
    Track("").Add("AdsInterstitialNum", 1).UserSet();
}

// "Times" is read without being advanced, so it repeats the total the placement overload last
// stored: after that one has counted 7, this sends 7. The milestone called at the end keeps a
// counter of its own.
void LogEvent::Ads_Interstitial(const AdImpressionData& data) {
    Track("Ads_Interstitial_Value")
        .Add("AdsType", _inter_place)
        .GameType()
        .Add("AdNetwork", data.Mediation)
        .Add("Precision", data.Precision)
        .Add("Value", data.Value)
        .Add("Currency", data.CurrencyCode)
        .Add("Times", DB::Track ? DB::Track->TotalInterstitialSucNum() : 0)
        .CommonAttr()
        .Send(true);
    AF_InsertionADs();
}

void LogEvent::Ads_Banner() {
    // Only reads the banner counter; counting is left to the caller's side.
    Track("Ads_Banner").Add("Times", DB::Track ? DB::Track->AdsNumBanner() : 0).GameType().CommonAttr().Send(false);
}

void LogEvent::Ads_Impression_FireBase(const AdImpressionData* data) {
    if (!data) return;
    // Built as a bare table and handed straight to Firebase, so the exclusion list is not
    // consulted and no common attributes are added.
    NativeTable parameters;
    parameters.Set("ad_platform", std::string(AdPlatformName));
    parameters.Set("ad_source", data->Mediation);
    parameters.Set("ad_unit_name", data->AdUnit);
    parameters.Set("ad_format", data->AdsType);
    parameters.Set("value", data->Value);
    parameters.Set("currency", std::string(CurrencyName));
    parameters.Set("precision", data->Precision);
    FirebaseSDK::LogEvent("ad_impression_revenue", &parameters);
}

// Offers, home and store

void LogEvent::Ads_NoAdsOpen(std::string_view sign) { Track("NoAds_Open").GameType().Add("Type", sign).CommonAttr().Send(false); }

// Like the other offer, home and store events, this uses Send(false): it reaches ThinkingAnalytics
// only, and the Firebase exclusions have no bearing on it.
void LogEvent::Ads_Gift_Click(std::string_view sProductId, std::string_view sign) {
    Track("Gift_Click").Add("Commodity_ID", sProductId).Add("Type", sign).CommonAttr().Send(false);
}

void LogEvent::Ads_Gift_Buy(std::string_view sProductId) { Track("Gift_Buy").Add("Commodity_ID", sProductId).CommonAttr().Send(false); }

void LogEvent::HomeButtonClick(std::string_view type) {
    Track("Home_Button_Click").GameType().Add("Type", type).CommonAttr().Send(false);
}

void LogEvent::HomeIconClick(std::string_view type) { Track("Home_Icon_Click").GameType().Add("Type", type).CommonAttr().Send(false); }

void LogEvent::HomeFrameOpen(std::string_view name, std::string_view openType) {
    Track("Home_Frame_Open").GameType().Add("Name", name).Add("OpenType", openType).CommonAttr().Send(false);
}

void LogEvent::Shoping_Open(std::string_view openType) {
    Track("Shoping_Open").Add("OpenType", openType).CommonAttr().Send(false);
}

void LogEvent::ShoppingCommodityClick(std::string_view sProductId) {
    Track("Shopping_Commodity_Click").Add("Commodity_ID", sProductId).GameType().CommonAttr().Send(false);
}

void LogEvent::ShoppingCommodityBuy(std::string_view sProductId) {
    Track("Shopping_Commodity_Buy").GameType().Add("Commodity_ID", sProductId).CommonAttr().Send(false);
}

// The level

void LogEvent::Level_Start(bool isRepeat, std::int32_t levelDataID) {
    // Must precede the chain below, where IsRepeatLevel reads it. Set later, the event would carry
    // the previous level's type.
    _bRepeatLevel = isRepeat;
    Track("Level_Start").Add("LevelDataID", levelDataID).Add("Steps", Steps()).GameType().IsRepeatLevel().CommonAttr().Send(true);
    // Starts timers for two possible endings. The names have to match those used in Level_Quit and
    // Level_Victory exactly, as the service pairs timer and event by name. Level_Fail gets no
    // timer.
    TimeEvent("Level_Quit");
    TimeEvent("Level_Victory");
}

// "QuitType" is a boolean: true when the board is deadlocked at the moment of quitting, false
// otherwise or when no reader is set.
void LogEvent::Level_Quit(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t modelResidualNumber) {
    Track("Level_Quit")
        .Add("LevelDataID", levelDataID)
        .GameType()
        .Add("ModelNum", modelNumber)
        .Add("ModelResidual", modelResidualNumber)
        .Add("Steps", Steps())
        .Add("QuitType", Deadlocked())
        .CommonAttr()
        .Send(false);
}

// Goes to the main service only and does not trigger the level milestone; AF_Level is a separate
// call.
void LogEvent::Level_Victory(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t useItemBackCount,
                             std::int32_t useItemHammerCount, std::int32_t starNumber) {
    Track("Level_Victory")
        .Add("LevelDataID", levelDataID)
        .GameType()
        .Add("ModelNum", modelNumber)
        .Add("ItemBack", useItemBackCount)
        .Add("ItemHammer", useItemHammerCount)
        .Add("StarNum", starNumber)
        .Add("Steps", Steps())
        .CommonAttr()
        .Send(false);
}

void LogEvent::Level_Fail(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t modelResidualNumber,
                          std::int32_t useItemBackCount, std::int32_t useItemHammerCount) {
    Track("Level_Fail")
        .Add("LevelDataID", levelDataID)
        .GameType()
        .Add("ModelNum", modelNumber)
        .Add("ModelResidual", modelResidualNumber)
        .Add("ItemBack", useItemBackCount)
        .Add("ItemHammer", useItemHammerCount)
        .CommonAttr()
        .Send(false);
}

// The revival milestone follows from the caller, which counts the revive first.
void LogEvent::Level_Revive(std::string_view reviveType) {
    Track("Level_Revive").Add("ReviveType", reviveType).GameType().CommonAttr().Send(true);
}

void LogEvent::Level_Reset() {
    // The reset type follows from the step count: 12 steps give "SettingReset", 0 gives
    // "StepOutReset". A missing steps reader also counts as 0.
    Track("Level_Reset").Add("ResetType", Steps() != 0 ? "SettingReset" : "StepOutReset").GameType().CommonAttr().Send(true);
}

void LogEvent::Level_GamePause() { Track("Game_Pause").GameType().CommonAttr().Send(false); }

void LogEvent::Level_GamePauseClose(std::string_view s_param) {
    Track("Game_Pause_Close").GameType().Add("Type", s_param).CommonAttr().Send(false);
}

void LogEvent::LevelBox_Reward(std::string_view rewardType, std::int32_t boxLevel, std::string_view item) {
    Track("LevelBox_Reward").GameType().Add("RewardType", rewardType).Add("BoxLevel", boxLevel).Add("TaskItem", item).CommonAttr().Send(false);
}

void LogEvent::ModelBox_Reward(std::string_view rewardType, std::int32_t boxModel, std::string_view item) {
    Track("ModelBox_Reward").GameType().Add("RewardType", rewardType).Add("BoxModel", boxModel).Add("TaskItem", item).CommonAttr().Send(false);
}

void LogEvent::TileSkin_Get(std::string_view type, std::int32_t skinID) {
    Track("TileSkin_Get").Add("Type", type).Add("SkinID", std::to_string(skinID)).CommonAttr().Send(false);
}

void LogEvent::TileSkin_Use(std::int32_t skinID) {
    Track("TileSkin_Use").Add("SkinID", std::to_string(skinID)).CommonAttr().Send(false);
    // The user property takes the skin as a number, while the events above carry it as text: skin
    // 7 is sent as "7" there and as 7 here.
    Track("").Add("Skin", skinID).UserSet();
}

void LogEvent::ResultKey_Get(std::string_view getType) { Track("ResultKey_Get").Add("GetType", getType).CommonAttr().Send(false); }

// Attribution milestones

void LogEvent::TrackArrayAF(std::string_view key, std::int32_t value, const std::vector<std::int32_t>& array,
                            const std::function<bool(const std::string&)>& callback) {
    // With key "Level", value 10 and 10 in the list, this sends "af_Level", "fb_Level",
    // "af_Level_10" and "fb_Level_10". With an unlisted 7 only the first two go out. The "af_"
    // events carry the value under the key; the Facebook calls pass a name alone.
    const std::string k(key);
    Track("af_" + k).Add(k, value).SendAF();
    FacebookSDK::LogAppEvent("fb_" + k);
    // Listed values match exactly, not as thresholds. A count that jumps from 9 to 11 never sends
    // the event for 10.
    if (!Contains(array, value)) return;
    const std::string numbered = k + "_" + std::to_string(value);
    Track("af_" + numbered).Add(k, value).SendAF();
    const std::string facebook = "fb_" + numbered;
    // A callback that returns true withholds the Facebook event. The "af_" one has already been
    // sent by then.
    if (!callback || !callback(facebook)) FacebookSDK::LogAppEvent(facebook);
}

void LogEvent::AF_Level(std::int32_t value) { TrackArrayAF("Level", value, _AF_Level); }

void LogEvent::AF_Revival(std::int32_t value) { TrackArrayAF("revival", value, _AF_Revival); }

void LogEvent::AF_PropHintUse() {
    // The value is the bag's total of hammer uses, 0 without a bag. Nothing is counted here, so a
    // use must be recorded before this call to be included.
    TrackArrayAF("hint", DB::Bag ? DB::Bag->GetTotalUseNum(PropID::Hammer) : 0, _AF_PropHintUse);
}

void LogEvent::AF_AdRewardAD() {
    // Without DB::Track each call reports 1. Otherwise a counter separate from
    // TotalRewardVideoSucNum is advanced and stored first: 4 becomes 5, and 5 is looked up in the
    // list.
    std::int32_t count = 1;
    if (DB::Track) {
        count = DB::Track->AfAdRewardAD() + 1;
        DB::Track->AfAdRewardAD(count);
    }
    TrackArrayAF("AdRewardAD", count, _AF_AdRewardAD);
}

void LogEvent::AF_InsertionADs() {
    // Same scheme as AF_AdRewardAD, on a counter separate from TotalInterstitialSucNum.
    std::int32_t count = 1;
    if (DB::Track) {
        count = DB::Track->AfInsertionADs() + 1;
        DB::Track->AfInsertionADs(count);
    }
    TrackArrayAF("InsertionADs", count, _AF_InsertionADs);
}

void LogEvent::AF_FirstLogin() {
    // Nothing here remembers an earlier call, so sending this once per player is up to the caller.
    Track("af_First_Login").Add("First_Login", "").SendAF();
    FacebookSDK::LogAppEvent("fb_First_Login");
}

void LogEvent::AF_Purchase(const cfgStores& cfg) {
    // The lookup uses the whole ID, including any part after '|', so the settings must list it in
    // that form.
    if (std::find(_AF_Purchase_Product.begin(), _AF_Purchase_Product.end(), cfg.id) == _AF_Purchase_Product.end()) return;
    // Keeps the part before the first '|'. Without one, find returns npos and substr takes the
    // whole ID. For "gold|a" at 4.99 the event is "af_gold_4.99" with the parameter "gold" = 4.99.
    const std::string productId = cfg.id.substr(0, cfg.id.find('|'));
    Track("af_" + productId + "_" + PriceText(cfg.usd)).Add(productId, cfg.usd).SendAF();
}

void SDKFirebase::InitCheck() {
    // Both flags are set without asking the Firebase SDK.
    bFirebaseCheck = true;
    bCanUseFirebase = true;
}
