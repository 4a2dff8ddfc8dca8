#include "game/services/ads/AdManager.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

struct AdManager::Pending {};

AdManager::AdManager() = default;
AdManager::~AdManager() = default;
void AdManager::Initialize() {}
void AdManager::ShowBanner() {}
void AdManager::HideBanner() {}
bool AdManager::IsInterstitialAdOk() const { return false; }
bool AdManager::IsRewardedVideoOk() const { return false; }
void AdManager::ShowInterstitial(Result callback, InterPlace, std::function<void()>) { ActionExtend::InvokeSafe(callback, std::string(Fail)); }
void AdManager::ShowInterstitial(Result callback, InterPlace, double, double) { ActionExtend::InvokeSafe(callback, std::string(Fail)); }
void AdManager::ShowOutsideInterstitial(Result callback, InterPlace, bool) { ActionExtend::InvokeSafe(callback, std::string(Fail)); }
void AdManager::ShowVictoryNextInterstitial(Result callback, InterPlace, bool) { ActionExtend::InvokeSafe(callback, std::string(Fail)); }
void AdManager::ShowUserLevelInterstitial(Result callback) { ActionExtend::InvokeSafe(callback, std::string(Fail)); }
void AdManager::ShowRewardedVideo(Result callback, AdRewardPlace) { ActionExtend::InvokeSafe(callback, std::string(Fail)); }
void AdManager::_InitInterstitialLastShowTime() {}
