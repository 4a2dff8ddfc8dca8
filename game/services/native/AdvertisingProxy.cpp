#include "game/services/native/AdvertisingProxy.h"

#include "game/services/native/NativeInvoke.h"
#include "game/services/native/NativeSettings.h"
#include "game/services/native/NativeObjects.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

void AdvertisingProxy::Initialize(std::string_view adsNative) {
    // The receiver is created before Java is started, so that messages sent during the start have
    // an object to arrive at.
    _instance = NativeObjects::Create<AdvertisingProxy>(ObjectName);
    NativeInvoke::CallAndroidFunc(JavaClass, "initialize",
                                  {pk::NativeArg::Secret(GetInitParams(adsNative)), pk::NativeArg::Text(std::string(adsNative))});
}

std::string AdvertisingProxy::GetInitParams(std::string_view adsNative) {
    // The ordered variant keeps the members in the order they are added instead of sorting them by
    // name.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    if (adsNative == AdsNative::Admob) {
        // Without the settings asset the text stays "{}", and Initialize still makes the Java call
        // with it.
        if (const auto s = AdmobAdSetting::Load()) {
            params["AppID"] = s->android.AppID;
            params["RewardUnitID"] = s->android.RewardUnitID;
            params["InterstitialID"] = s->android.InterstitialID;
            params["BannerID"] = s->android.BannerID;
        }
    } else if (adsNative == AdsNative::Ironsource) {
        if (const auto s = IronsourceSetting::Load()) params["AppID"] = s->android.AppID;
    }
    return params.dump();
}

void AdvertisingProxy::ShowRewardAds(CallFunc callfunc, std::string_view placement) {
    // Callback and placement are stored before the Java call, so an answer that comes back at once
    // finds them. An unanswered earlier callback is overwritten here and will not run.
    _onRewardAdCloseDelegate = std::move(callfunc);
    _rewardPlacement = placement;
    NativeInvoke::CallAndroidFunc(JavaClass, "showRewardAds", {pk::NativeArg::Text(std::string(placement))});
}

// Asks Java on each call; no readiness is remembered on this side.
bool AdvertisingProxy::IsReadyRewardAd() { return NativeInvoke::CallAndroidFuncBool(JavaClass, "isReadyRewardAd"); }

void AdvertisingProxy::ShowInterstitialAds(CallFunc callfunc, std::string_view placement) {
    // Uses its own slot and placement, so a pending rewarded ad and a pending interstitial do not
    // disturb each other.
    _onInterstitialAdCloseDelegate = std::move(callfunc);
    _interstitialPlacement = placement;
    NativeInvoke::CallAndroidFunc(JavaClass, "showInterstitialAds", {pk::NativeArg::Text(std::string(placement))});
}

bool AdvertisingProxy::IsReadyInterstitial() { return NativeInvoke::CallAndroidFuncBool(JavaClass, "isReadyInterstitial"); }

void AdvertisingProxy::ShowBanner() { NativeInvoke::CallAndroidFunc(JavaClass, "showBanner"); }
void AdvertisingProxy::HideBanner() { NativeInvoke::CallAndroidFunc(JavaClass, "hideBanner"); }

namespace {
void Register(std::vector<AdvertisingProxy::CallFunc>& loaded, std::vector<AdvertisingProxy::ImpressionFunc>& impression,
              AdvertisingProxy::CallFunc onLoaded, AdvertisingProxy::ImpressionFunc onImpression) {
    // An empty std::function throws when called, so it is kept out of the list and the loops over
    // listeners need no check.
    if (onLoaded) loaded.push_back(std::move(onLoaded));
    if (onImpression) impression.push_back(std::move(onImpression));
}
} // namespace

void AdvertisingProxy::RegisterRewardListener(CallFunc onLoadedCallFunc, ImpressionFunc onImpressionCallFunc) {
    // Nothing looks for duplicates: registering the same action twice makes it run twice per
    // message.
    Register(_onRewardAdLoadedDelegate, _onRewardAdImpressionDelegate, std::move(onLoadedCallFunc), std::move(onImpressionCallFunc));
}
void AdvertisingProxy::RegisterInterstitialListener(CallFunc onLoadedCallFunc, ImpressionFunc onImpressionCallFunc) {
    Register(_onInterstitialAdLoadedDelegate, _onInterstitialAdImpressionDelegate, std::move(onLoadedCallFunc),
             std::move(onImpressionCallFunc));
}
void AdvertisingProxy::RegisterBannerListener(CallFunc onLoadedCallFunc, ImpressionFunc onImpressionCallFunc) {
    Register(_onBannerLoadedDelegate, _onBannerImpressionDelegate, std::move(onLoadedCallFunc), std::move(onImpressionCallFunc));
}

void AdvertisingProxy::ResetState() {
    // Drops the reference to the receiver, so Initialize is needed again before further use.
    _instance = {};
    _onRewardAdShowDelegate = nullptr;
    _onRewardAdCloseDelegate = nullptr;
    _onRewardAdLoadedDelegate.clear();
    _onRewardAdImpressionDelegate.clear();
    _onInterstitialAdShowDelegate = nullptr;
    _onInterstitialAdCloseDelegate = nullptr;
    _onInterstitialAdLoadedDelegate.clear();
    _onInterstitialAdImpressionDelegate.clear();
    _onBannerLoadedDelegate.clear();
    _onBannerImpressionDelegate.clear();
    _rewardPlacement.clear();
    _interstitialPlacement.clear();
}

bool AdvertisingProxy::OnNativeMessage(std::string_view method, const std::string& argument) {
    // A known name returns true even when nobody is listening or the message is dropped as
    // unreadable; false means that the name is not one of these ten. The comparison is exact,
    // including case.
    if (method == "OnRewardAdLoaded") Loaded(_onRewardAdLoadedDelegate, argument);
    else if (method == "OnRewardAdShow") Show(_onRewardAdShowDelegate, argument);
    else if (method == "OnRewardAdClose") Close(_onRewardAdCloseDelegate, _rewardPlacement, argument, "rewarded");
    else if (method == "OnRewardAdImpression") Impression(_onRewardAdImpressionDelegate, argument, "rewarded_video", "Rewarded");
    else if (method == "OnInterstitialAdLoaded") Loaded(_onInterstitialAdLoadedDelegate, argument);
    else if (method == "OnInterstitialAdShow") Show(_onInterstitialAdShowDelegate, argument);
    else if (method == "OnInterstitialAdClose") Close(_onInterstitialAdCloseDelegate, _interstitialPlacement, argument, "interstitial");
    else if (method == "OnInterstitialAdImpression")
        Impression(_onInterstitialAdImpressionDelegate, argument, "interstitial", "Interstitial");
    else if (method == "OnBannerLoaded") Loaded(_onBannerLoadedDelegate, argument);
    else if (method == "OnBannerImpression") Impression(_onBannerImpressionDelegate, argument, "banner", "Banner");
    else return false;
    return true;
}

void AdvertisingProxy::Loaded(const std::vector<CallFunc>& listeners, const std::string& argument) {
    // A copy: a listener may register another.
    const auto copy = listeners;
    // Walking the member list itself would be undefined behaviour if a listener registered
    // another, because growing a vector can move its elements. A listener added this way first
    // hears the next message.
    for (const auto& listener : copy) listener(argument);
}

void AdvertisingProxy::Show(CallFunc& slot, const std::string& argument) {
    if (!slot) return;
    // The slot is emptied before the call, so a callback that fills it again keeps its new entry.
    // The explicit nullptr is needed because a moved-from std::function may still hold something.
    CallFunc callback = std::move(slot);
    slot = nullptr;
    callback(argument);
}

void AdvertisingProxy::Close(CallFunc& slot, const std::string& placement, const std::string& argument, std::string_view kind) {
    std::string status;
    try {
        const AdResponseConfig response = AdResponseConfig::Parse(argument);
        // The native side may report a normalised or default placement name;
        // dropping such a close would lose a watched video's reward, so the
        // status is acted on and the difference only noted.
        if (!response.Placement.empty() && !placement.empty() && response.Placement != placement)
            pk::Log::Warning("AdvertisingProxy: a " + std::string(kind) + " close for \"" + response.Placement +
                             "\" while \"" + placement + "\" was shown");
        status = response.Status;
    } catch (const std::exception& e) {
        // Unreadable: the request still gets its one answer, as a failure.
        pk::Log::Error(std::string("AdvertisingProxy: unreadable ") + std::string(kind) + " close message: " + e.what());
        status = "fail";
    }
    if (!slot) return;
    CallFunc callback = std::move(slot);
    slot = nullptr;
    callback(status);
}

void AdvertisingProxy::Impression(const std::vector<ImpressionFunc>& listeners, const std::string& argument,
                                  std::string_view nativeType, std::string_view gameType) {
    try {
        AdImpressionData data = AdImpressionData::Parse(argument);
        // Translates the type to the game's wording, for example "rewarded_video" to "Rewarded"; a
        // type other than the expected one passes through unchanged.
        if (data.AdsType == nativeType) data.AdsType = gameType;
        const auto copy = listeners;
        for (const auto& listener : copy) listener(data);
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("AdvertisingProxy: impression message dropped: ") + e.what());
    }
}
