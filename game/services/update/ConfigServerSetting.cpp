/*
 * Settles which host publishes the configuration and builds the folder address below it. An
 * override set for the run wins over the asset's host. Only the asset's value is normalised on the
 * way out; SetOverride stores what it gets, so the caller passes it the result of CheckOverride.
 * ServerUrl appends its path directly and therefore needs a host without a trailing "/".
 */
#include "game/services/update/ConfigServerSetting.h"

#include "game/services/native/NativeSettings.h"
#include "game/services/update/VersionInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextCompare.h"

namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> host;
    return host;
}

// The part after the scheme up to the first "/": the authority.
std::string_view Authority(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    return rest.substr(0, rest.find('/'));
}

std::optional<std::string> Normalise(std::string_view url) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    if (!pk::StartsWithNoCase(url, "http://") && !pk::StartsWithNoCase(url, "https://")) return std::nullopt;
    while (url.ends_with('/')) url.remove_suffix(1);
    if (Authority(url).empty()) return std::nullopt;
    return std::string(url);
}
} // namespace

std::optional<std::string> ConfigServerSetting::CheckOverride(std::string_view url) { return Normalise(url); }

void ConfigServerSetting::SetOverride(std::optional<std::string> host) { Override() = std::move(host); }

std::optional<std::string> ConfigServerSetting::StorageHost() {
    // Returned before the asset's https rule applies, so an override may use plain http.
    if (Override()) return Override();
    const auto asset = NativeSettings::LoadAsset(AssetName);
    if (!asset) return std::nullopt;
    const auto it = asset->find("StorageHost");
    if (it == asset->end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
    std::string host = it->get<std::string>();
    if (pk::StartsWithNoCase(host, "http://")) {
        pk::Log::Error("configuration: the storage host must be reached over https; no server used");
        return std::nullopt;
    }
    if (!pk::StartsWithNoCase(host, "https://")) host = "https://" + host;
    auto normal = Normalise(host);
    if (!normal) pk::Log::Error("configuration: the storage host is not an address; no server used");
    return normal;
}

std::string ConfigServerSetting::ServerUrl(std::string_view host, std::string_view appVersion) {
    return std::string(host) + "/Plonkit/Production/Android/Configs/" + ManifestNames::Encode(appVersion) + "/";
}

bool ConfigServerSetting::IsLoopback(std::string_view host) {
    std::string_view authority = Authority(host);
    // User info goes first, so the host itself is judged: "user@localhost:8080" becomes
    // "localhost:8080", and the port is cut off below.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // Tested before the cut at the first ":", which would leave only "[" of an IPv6 address.
    if (authority.starts_with("[::1]")) return true;
    const std::string_view name = authority.substr(0, authority.find(':'));
    if (name == "localhost") return true;
    if (!name.starts_with("127.")) return false;
    // Digits and dots only, so a DNS name that merely begins with "127." is not taken for this
    // machine.
    for (char c : name)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}
