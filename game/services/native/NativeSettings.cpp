/*
 * Reads the SDK settings from JSON assets and copies their texts into plain structs. Every Load
 * goes through LoadAsset, which yields an object or nothing, and then picks members leniently, so
 * a missing member leaves an empty string and does not fail the load. Callers therefore have to
 * expect both an absent setting and empty fields.
 */
#include "game/services/native/NativeSettings.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace {

// Missing or non-text members read as empty: the bridge passes them on unchecked.
std::string Text(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference into the given object, which must outlive its use. The fallback is static so
// that the reference stays valid after the return.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

AdmobAdSetting::AdConfig Admob(const nlohmann::json& j) {
    return {Text(j, "AppID"), Text(j, "RewardUnitID"), Text(j, "InterstitialID"), Text(j, "BannerID")};
}
IronsourceSetting::AdConfig Ironsource(const nlohmann::json& j) { return {Text(j, "AppID"), Text(j, "AdmobAppID")}; }
} // namespace

std::optional<nlohmann::json> NativeSettings::LoadAsset(std::string_view assetName) {
    const std::string path = "Settings/" + std::string(assetName);
    const auto text = pk::Resources::LoadText(path);
    if (!text) {
        pk::Log::Error("the settings asset \"" + path + "\" is missing");
        return std::nullopt;
    }
    // The false turns parse exceptions off: broken text gives a discarded value, which fails the
    // object check just as a valid "[1]" does.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        pk::Log::Error("the settings asset \"" + path + "\" is not a JSON object");
        return std::nullopt;
    }
    return json;
}

std::optional<AdmobAdSetting> AdmobAdSetting::Load() {
    auto j = NativeSettings::LoadAsset(AssetName);
    if (!j) return std::nullopt;
    // If "iOS" is missing, Member gives null, Text reads empty from it, and the result holds four
    // empty iOS ids beside the filled android ones.
    return AdmobAdSetting{Admob(Member(*j, "android")), Admob(Member(*j, "iOS"))};
}

std::optional<IronsourceSetting> IronsourceSetting::Load() {
    auto j = NativeSettings::LoadAsset(AssetName);
    if (!j) return std::nullopt;
    return IronsourceSetting{Ironsource(Member(*j, "android")), Ironsource(Member(*j, "iOS"))};
}

std::optional<AppsflyerSetting> AppsflyerSetting::Load() {
    auto j = NativeSettings::LoadAsset(AssetName);
    if (!j) return std::nullopt;
    return AppsflyerSetting{Text(*j, "AppKey"), Text(*j, "AppleID")};
}

std::optional<ThinkingAnalyticsSetting> ThinkingAnalyticsSetting::Load() {
    auto j = NativeSettings::LoadAsset(AssetName);
    if (!j) return std::nullopt;
    return ThinkingAnalyticsSetting{Text(*j, "AppKey"), Text(*j, "ServerUrl")};
}
