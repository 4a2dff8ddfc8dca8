#pragma once

#include "platform/device/JsonLines.h"
#include "platform/device/NativeBridge.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// How the simulated Java side answers in a run (`plonkit --sim FILE`). Times
// are seconds of real time from the call that starts them.
struct SimSettings {
    struct AdKind {
        bool ready = true;
        // The close message's Status; "never" sends no close (the player's
        // screen comes back, the mediation stays silent).
        std::string close = "succ";
        double closeAfter = 2;
        bool impression = true;
    };
    AdKind rewarded;
    AdKind interstitial{true, "succ", 1, true};
    bool bannerImpression = true;
    double showAfter = 0.2;

    std::string network = "SimNetwork";
    std::string adUnit = "sim-unit";
    double revenue = 0.0125;
    std::string precision = "estimated";
    std::string currency = "USD";

    // "success", "fail" or "none" (no answer).
    std::string conversion = "success";
    double conversionAfter = 1;
    nlohmann::json conversionData = {{"is_first_launch", true}, {"media_source", "sim_network"}};

    std::optional<std::string> consent = std::string("authorized");
    double consentAfter = 1;

    std::string countryCode;  // empty: from the locale of the environment
    bool haptics = true;
    // The id of the local notification the app was opened from; none: a normal start.
    std::optional<std::int32_t> openedFromNotification;

    // The purchase service's own settings, kept as written (StoreSimSettings reads them).
    nlohmann::json store;

    // Every member is optional; an unknown member or a wrong type is an
    // error naming it.
    static std::optional<SimSettings> Parse(std::string_view text, std::string& error);
};

// The device's country from LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" -> "DE"); "US" when none says.
std::string CountryFromEnvironment();

// The Java side of the app on this machine: the ad mediation, AppsFlyer,
// Firebase, Facebook and the main analytics service, the tracking-consent
// prompt and the platform helper, answering as the SDK layer would. The
// analytics services write what they receive to <analyticsDir>/<service>.jsonl.
class SimulatedJavaSide final : public NativeJavaSide {
public:
    static constexpr std::string_view AdvertisingProxyClass = "com.wenlosoft.sdk.ads.common.AdvertisingProxy";
    static constexpr std::string_view AppsflyerClass = "com.wenlosoft.sdk.appsflyer.AppsflyerSDK";
    static constexpr std::string_view FacebookClass = "com.wenlosoft.sdk.facebook.FacebookSDK";
    static constexpr std::string_view FirebaseClass = "com.wenlosoft.sdk.firebase.FirebaseSDK";
    static constexpr std::string_view ThinkingClass = "com.wenlosoft.sdk.thinkingAnalytics.ThinkingAnalyticsSDK";
    static constexpr std::string_view HelperClass = "com.native_platform.bridge.HelperAndroidBridge";

    // analyticsDir empty: the services keep nothing.
    explicit SimulatedJavaSide(SimSettings settings = {}, std::filesystem::path analyticsDir = {});

    SimSettings& Settings() { return _settings; }
    const SimSettings& Settings() const { return _settings; }

    NativeAnswer Invoke(const NativeCall& call) override;
    void Poll(NativeBridge& bridge) override;

    // The ad whose own screen covers the app's now, if any.
    struct ShowingAd {
        bool rewarded = false;
        double secondsLeft = 0;  // until the app's screen comes back
    };
    std::optional<ShowingAd> Showing() const;

    // Messages and device events waiting for their time.
    std::size_t ScheduledCount() const { return _scheduled.size(); }
    bool BannerShown() const { return _bannerShown; }
    // The main service's user properties as it holds them now.
    const nlohmann::ordered_json& ThinkingUserProperties() const { return _thinkingUser; }

private:
    struct Scheduled {
        double due;
        std::uint64_t order;
        std::function<void(NativeBridge&)> action;
    };
    enum class Service { Thinking, AppsFlyer, Firebase, Facebook };

    void After(double seconds, std::function<void(NativeBridge&)> action);
    void Message(double seconds, std::string object, std::string method, std::string argument);
    NativeAnswer Ads(const NativeCall& call);
    NativeAnswer Appsflyer(const NativeCall& call);
    NativeAnswer Facebook(const NativeCall& call);
    NativeAnswer Firebase(const NativeCall& call);
    NativeAnswer Thinking(const NativeCall& call);
    NativeAnswer Helper(const NativeCall& call);
    void ShowAd(bool rewarded, const std::string& placement);
    std::string Impression(std::string_view adsType, const std::string& placement) const;
    void Record(Service service, std::string_view call, const std::string* event, const nlohmann::ordered_json& properties);
    double Now() const;

    SimSettings _settings;
    std::filesystem::path _analyticsDir;
    std::map<Service, std::unique_ptr<JsonLines>> _analytics;
    std::vector<Scheduled> _scheduled;
    std::uint64_t _order = 0;
    std::uint64_t _loadedId = 0;
    bool _bannerShown = false;
    bool _consentScheduled = false;
    // The last ad shown: its kind and when its screen is up.
    bool _lastAdRewarded = false;
    double _adFrom = 0, _adUntil = -1;

    nlohmann::ordered_json _thinkingUser = nlohmann::ordered_json::object();
    nlohmann::ordered_json _thinkingSuper = nlohmann::ordered_json::object();
    std::map<std::string, double> _thinkingTimers;
    nlohmann::ordered_json _firebaseUser = nlohmann::ordered_json::object();
    nlohmann::ordered_json _appsflyerUser = nlohmann::ordered_json::object();
};

} // namespace pk
