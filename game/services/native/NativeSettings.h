#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// Deployment settings of the SDKs, shipped as assets under "Settings/" with
// empty values. Their texts are keys and addresses: they go to the Java side
// only, never to a log.

struct AdmobAdSetting {
    static constexpr std::string_view AssetName = "AdmobAdSetting";
    struct AdConfig {
        std::string AppID, RewardUnitID, InterstitialID, BannerID;
    };
    AdConfig android, iOS;
    // Nothing, with a logged error, when the asset is missing or unreadable.
    static std::optional<AdmobAdSetting> Load();
};

struct IronsourceSetting {
    static constexpr std::string_view AssetName = "IronsourceSetting";
    struct AdConfig {
        std::string AppID, AdmobAppID;
    };
    AdConfig android, iOS;
    static std::optional<IronsourceSetting> Load();
};

struct AppsflyerSetting {
    static constexpr std::string_view AssetName = "AppsflyerSetting";
    std::string AppKey, AppleID;
    static std::optional<AppsflyerSetting> Load();
};

struct ThinkingAnalyticsSetting {
    static constexpr std::string_view AssetName = "ThinkingAnalyticsSetting";
    std::string AppKey, ServerUrl;
    static std::optional<ThinkingAnalyticsSetting> Load();
};

// Never loaded: the Facebook SDK reads its own settings.
struct FacebookSetting {
    static constexpr std::string_view AssetName = "FacebookSetting";
    std::string AppID;
};

namespace NativeSettings {
// The settings asset as a JSON object, or nothing with a logged error.
std::optional<nlohmann::json> LoadAsset(std::string_view assetName);
} // namespace NativeSettings
