#include "game/services/analytics/LogEvent.h"

#include "game/core/config/cfgStores.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

LogEvent& LogEvent::I() {
    if (!_instance) _instance = std::make_unique<LogEvent>();
    return *_instance;
}

LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::string_view value) { return *this; }
LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::optional<double> value) { return *this; }
LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::int64_t value) { return *this; }
LogEvent::Event& LogEvent::Event::Add(const std::string& key, std::int32_t value) { return *this; }
LogEvent::Event& LogEvent::Event::Add(const std::string& key, float value) { return *this; }
LogEvent::Event& LogEvent::Event::Add(const std::string& key, bool value) { return *this; }
LogEvent::Event& LogEvent::Event::Add(const std::string& key, nlohmann::json value) { return *this; }
LogEvent::Event& LogEvent::Event::IsNew() { return *this; }
LogEvent::Event& LogEvent::Event::CommonAttr(bool flag) { return *this; }
LogEvent::Event& LogEvent::Event::IsRepeatLevel() { return *this; }
LogEvent::Event& LogEvent::Event::GameType() { return *this; }
LogEvent::Event& LogEvent::Event::Send(bool withAttribution) { return *this; }
LogEvent::Event& LogEvent::Event::SendAF() { return *this; }
LogEvent::Event& LogEvent::Event::UserSet() { return *this; }
LogEvent::Event& LogEvent::Event::UserSetOnce() { return *this; }
LogEvent::Event& LogEvent::Event::UserAdd() { return *this; }
void LogEvent::Dispose() { _instance.reset(); }
LogEvent::Event LogEvent::Track(std::string name) { return Event(*this, std::move(name)); }
void LogEvent::TimeEvent(std::string_view name) {}
void LogEvent::Init() {}
void LogEvent::SetSuperProperties(const NativeTable& properties) {}
void LogEvent::SetUserProperty(std::string_view name, std::string_view value) {}
void LogEvent::LogTrack(std::string_view title, const NativeTable& table) const {}
void LogEvent::Ads_RewardVideoClick(AdRewardPlace placement) {}
void LogEvent::Ads_RewardVideoSuc(AdRewardPlace placement) {}
void LogEvent::Ads_RewardVideoSuc(const AdImpressionData& data) {}
void LogEvent::Ads_RewardVideoReturn(AdRewardPlace placement, std::string_view s_adv_name) {}
void LogEvent::Ads_Interstitial_Click(InterPlace placement) {}
void LogEvent::Ads_Interstitial(InterPlace placement) {}
void LogEvent::Ads_Interstitial(const AdImpressionData& data) {}
void LogEvent::Ads_Banner() {}
void LogEvent::Ads_Impression_FireBase(const AdImpressionData* data) {}
void LogEvent::Ads_NoAdsOpen(std::string_view sign) {}
void LogEvent::Ads_Gift_Click(std::string_view sProductId, std::string_view sign) {}
void LogEvent::Ads_Gift_Buy(std::string_view sProductId) {}
void LogEvent::HomeButtonClick(std::string_view type) {}
void LogEvent::HomeIconClick(std::string_view type) {}
void LogEvent::HomeFrameOpen(std::string_view name, std::string_view openType) {}
void LogEvent::ShoppingCommodityClick(std::string_view sProductId) {}
void LogEvent::ShoppingCommodityBuy(std::string_view sProductId) {}
void LogEvent::Level_Start(bool isRepeat, std::int32_t levelDataID) {}
void LogEvent::Level_Quit(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t modelResidualNumber) {}
void LogEvent::Level_Victory(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t useItemBackCount,
                       std::int32_t useItemHammerCount, std::int32_t starNumber) {}
void LogEvent::Level_Fail(std::int32_t levelDataID, std::int32_t modelNumber, std::int32_t modelResidualNumber,
                    std::int32_t useItemBackCount, std::int32_t useItemHammerCount) {}
void LogEvent::Level_Revive(std::string_view reviveType) {}
void LogEvent::Level_Reset() {}
void LogEvent::Level_GamePause() {}
void LogEvent::Level_GamePauseClose(std::string_view s_param) {}
void LogEvent::LevelBox_Reward(std::string_view rewardType, std::int32_t boxLevel, std::string_view item) {}
void LogEvent::ModelBox_Reward(std::string_view rewardType, std::int32_t boxModel, std::string_view item) {}
void LogEvent::TileSkin_Get(std::string_view type, std::int32_t skinID) {}
void LogEvent::TileSkin_Use(std::int32_t skinID) {}
void LogEvent::ResultKey_Get(std::string_view getType) {}
void LogEvent::AF_Level(std::int32_t value) {}
void LogEvent::AF_Revival(std::int32_t value) {}
void LogEvent::AF_PropHintUse() {}
void LogEvent::AF_AdRewardAD() {}
void LogEvent::AF_InsertionADs() {}
void LogEvent::AF_FirstLogin() {}
void LogEvent::AF_Purchase(const cfgStores& cfg) {}
void LogEvent::TrackArrayAF(std::string_view key, std::int32_t value, const std::vector<std::int32_t>& array,
                      const std::function<bool(const std::string&)>& callback) {}
LogEvent::LogEvent() = default;
std::int32_t LogEvent::Steps() const { return 0; }
bool LogEvent::Deadlocked() const { return false; }
void SDKFirebase::InitCheck() { bFirebaseCheck = true; bCanUseFirebase = true; }
