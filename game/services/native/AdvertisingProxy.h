#pragma once

#include "game/services/native/AdRecords.h"
#include "platform/device/NativeBridge.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The mediation names the Java side knows.
namespace AdsNative {
inline constexpr std::string_view Admob = "Admob";
inline constexpr std::string_view Ironsource = "Ironsource";
} // namespace AdsNative

// The ad mediation on the Java side, and the receiver of its messages on the
// persistent object "AdvertisingProxy". Close and show callbacks are
// single-use: set by a request, cleared by its answer; a later request
// replaces an unanswered earlier one.
class AdvertisingProxy final : public pk::NativeReceiver {
public:
    static constexpr std::string_view JavaClass = "com.wenlosoft.sdk.ads.common.AdvertisingProxy";
    static constexpr std::string_view ObjectName = "AdvertisingProxy";

    using CallFunc = std::function<void(const std::string&)>;
    using ImpressionFunc = std::function<void(const AdImpressionData&)>;

    // Creates the persistent receiver object and starts the mediation with
    // the settings of that mediation's asset.
    static void Initialize(std::string_view adsNative);
    // The initialisation JSON text: Admob's four ids, Ironsource's AppID, else "{}".
    static std::string GetInitParams(std::string_view adsNative);

    static void ShowRewardAds(CallFunc callfunc, std::string_view placement);
    static bool IsReadyRewardAd();
    static void ShowInterstitialAds(CallFunc callfunc, std::string_view placement);
    static bool IsReadyInterstitial();
    static void ShowBanner();
    static void HideBanner();

    // Missing actions add nothing.
    static void RegisterRewardListener(CallFunc onLoadedCallFunc, ImpressionFunc onImpressionCallFunc);
    static void RegisterInterstitialListener(CallFunc onLoadedCallFunc, ImpressionFunc onImpressionCallFunc);
    static void RegisterBannerListener(CallFunc onLoadedCallFunc, ImpressionFunc onImpressionCallFunc);

    // Forgets every callback and listener and the receiver; for tests.
    static void ResetState();

    bool OnNativeMessage(std::string_view method, const std::string& argument) override;

    static inline pk::Ref<AdvertisingProxy> _instance;

    static inline CallFunc _onRewardAdShowDelegate;
    static inline CallFunc _onRewardAdCloseDelegate;
    static inline std::vector<CallFunc> _onRewardAdLoadedDelegate;
    static inline std::vector<ImpressionFunc> _onRewardAdImpressionDelegate;
    static inline CallFunc _onInterstitialAdShowDelegate;
    static inline CallFunc _onInterstitialAdCloseDelegate;
    static inline std::vector<CallFunc> _onInterstitialAdLoadedDelegate;
    static inline std::vector<ImpressionFunc> _onInterstitialAdImpressionDelegate;
    static inline std::vector<CallFunc> _onBannerLoadedDelegate;
    static inline std::vector<ImpressionFunc> _onBannerImpressionDelegate;

    // The placement each pending close answers.
    static inline std::string _rewardPlacement;
    static inline std::string _interstitialPlacement;

private:
    static void Loaded(const std::vector<CallFunc>& listeners, const std::string& argument);
    static void Show(CallFunc& slot, const std::string& argument);
    static void Close(CallFunc& slot, const std::string& placement, const std::string& argument, std::string_view kind);
    static void Impression(const std::vector<ImpressionFunc>& listeners, const std::string& argument,
                           std::string_view nativeType, std::string_view gameType);
};
