#include "game/services/content/CheckCatalogUpdate.h"

#include "game/core/data/LocalStoreOperator.h"
#include "game/core/util/MUtilFile.h"
#include "game/services/analytics/LogEventLogin.h"
#include "game/services/content/HotterConfig.h"
#include "game/services/native/NativeSettings.h"
#include "game/ui/net/ParsingServerData.h"
#include "platform/engine/Log.h"
#include "platform/storage/SafePath.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

template <>
struct pk::JsonFields<RemoteContent::HotterUpdate::ResourceVersionServerData> {
    static void Map(pk::JsonReader& r, RemoteContent::HotterUpdate::ResourceVersionServerData& v) {
        r.Field("id", v.id);
        r.Field("projId", v.projId);
        r.Field("ver", v.ver);
        r.Field("resource", v.resource);
        r.Field("rate", v.rate);
        r.Field("createAt", v.createAt);
        r.Field("url", v.url);
    }
};

namespace RemoteContent::HotterUpdate {
namespace {
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

constexpr std::string_view kResourceVersionKey = "HotterUpdate.ResourceVersion";
constexpr std::string_view kResourceRootUrlKey = "HotterUpdate.ResourceRootUrl";
constexpr std::string_view kAppVersionKey = "HotterUpdate.AppVersion";
constexpr std::string_view kPlatform = "Android";

std::string Text(const std::optional<nlohmann::json>& asset, const char* key) {
    if (!asset) return {};
    const auto it = asset->find(key);
    return it != asset->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The integer parts of a version text; nothing when a part is not a number.
std::optional<std::vector<std::uint64_t>> VersionParts(std::string_view version) {
    std::vector<std::uint64_t> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = version.find('.', start);
        const std::string_view part = version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever. The searched text must not be empty, since that would match at
    // each position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

std::optional<HotterConfig> HotterConfig::Load() {
    const auto asset = NativeSettings::LoadAsset(AssetName);
    if (!asset) return std::nullopt;
    return HotterConfig{Text(asset, "ServerUrl"), Text(asset, "ResourceUrl")};
}

void CheckCatalogUpdate::Awake() {
    const auto settings = NativeSettings::LoadAsset("RemoteContentSetting");
    defaultResourceRootUrl = Text(settings, "DefaultResourceRootUrl");
    _resourceVersionControlServerUrl = Text(settings, "ResourceVersionControlServerUrl");
    // A copy of the rule, not the component: the hook outlives the scene.
    pk::ContentCatalog::SetInternalIdTransform(
        [rule = CurrentRule()](const pk::ContentLocation& location) { return Redirect(rule, location); });
    const std::string running = LogEventLogin::AppVersion();
    if (AppVersion() != running) OnAppUpdated(running);
}

void CheckCatalogUpdate::OnAppUpdated(const std::string& runningVersion) {
    SetAppVersion(runningVersion);
    const std::filesystem::path& data = MUtil::File::PersistentDataPath();
    if (!data.empty()) {
        // A file that cannot be deleted is logged and skipped: the loader then
        // reads its old catalogue once more, nothing worse.
        for (std::string_view file : CatalogCacheFiles) MUtil::File::DeleteFile(data, file.substr(1));
    }
    // The content loader here needs no start-up of its own before the request.
    RequestServerVersion();
}

void CheckCatalogUpdate::RequestServerVersion() {}

void CheckCatalogUpdate::OnResourceVersion(const ResultInfo& info) {
    // A failure reads as Code -1, an abort as nothing.
    const auto envelope = ParsingServerData::ParsingData<ResourceVersionServerData>(info);
    if (!envelope || envelope->Code != 0) return;
    const ResourceVersionServerData& answer = envelope->Data;
    if (!JudgeSatisfyConditionVersion(answer.ver, ResourceVersion())) return;
    // An empty root would send every download to a path on no server.
    if (answer.url.empty()) {
        pk::Log::Warning("CheckCatalogUpdate: resource version " + answer.ver + " came without an address; kept " + ResourceVersion());
        return;
    }
    SetResourceVersion(answer.ver);
    SetResourceRootUrl(answer.url);
    // The catalogue is built into the app: there are no catalogue updates to
    // fetch, and the next download already takes the new root and version.
}

// A part missing from the shorter version counts as 0, so "1.2" and "1.2.0"
// are the same version and "1.2.1" is later than "1.2". A part that is not a
// whole number (in either version) leaves the order unknown: not later.
bool CheckCatalogUpdate::JudgeSatisfyConditionVersion(std::string_view newVersion, std::string_view oldVersion) {
    const auto fresh = VersionParts(newVersion);
    const auto old = VersionParts(oldVersion);
    if (!fresh || !old) return false;
    for (std::size_t i = 0; i < std::max(fresh->size(), old->size()); ++i) {
        const std::uint64_t a = i < fresh->size() ? (*fresh)[i] : 0;
        const std::uint64_t b = i < old->size() ? (*old)[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

CheckCatalogUpdate::Rule CheckCatalogUpdate::CurrentRule() const {
    return {saveLocalBundlesFolderName, minResourceVersion, defaultResourceRootUrl};
}

std::string CheckCatalogUpdate::ResourceVersion() const { return Store::GetString(kResourceVersionKey, minResourceVersion); }
void CheckCatalogUpdate::SetResourceVersion(std::string_view value) { Store::SetString(kResourceVersionKey, value); }
std::string CheckCatalogUpdate::ResourceRootUrl() const {
    return Store::GetString(kResourceRootUrlKey, defaultResourceRootUrl);
}
void CheckCatalogUpdate::SetResourceRootUrl(std::string_view value) { Store::SetString(kResourceRootUrlKey, value); }
// Falls back to the running app's version until one has been stored.
std::string CheckCatalogUpdate::AppVersion() const { return Store::GetString(kAppVersionKey, LogEventLogin::AppVersion()); }
void CheckCatalogUpdate::SetAppVersion(std::string_view value) { Store::SetString(kAppVersionKey, value); }

std::string CheckCatalogUpdate::OnRedirectDownloadAddress(const pk::ContentLocation& location) const {
    return Redirect(CurrentRule(), location);
}

std::string CheckCatalogUpdate::Redirect(const Rule& rule, const pk::ContentLocation& location) {
    if (location.IsBundle) {
        // A key that could leave the bundles folder is never looked up on disk.
        const auto folder = pk::JoinSafe(pk::ContentCatalog::RuntimePath(), rule.bundlesFolder);
        const auto shipped = folder ? pk::JoinSafe(*folder, location.PrimaryKey) : std::nullopt;
        std::error_code ec;
        // The overload with an error code does not throw: a file that cannot be examined counts as
        // not shipped, and the address rules below apply.
        if (shipped && std::filesystem::is_regular_file(*shipped, ec)) return shipped->string();
    }
    // Without a build-time root there is nothing to move: "/ServerData/Android"
    // alone would match paths on any server.
    if (rule.defaultResourceRootUrl.empty()) return location.InternalId;
    const std::string oldRoot = rule.defaultResourceRootUrl + "/ServerData/" + std::string(kPlatform);
    if (location.InternalId.find(oldRoot) == std::string::npos) return location.InternalId;
    const std::string root = Store::GetString(kResourceRootUrlKey, rule.defaultResourceRootUrl);
    const std::string version = Store::GetString(kResourceVersionKey, rule.minResourceVersion);
    // With build root R, stored root S and version 1.0.3, "R/ServerData/Android/a.bundle" becomes
    // "S/Android/1.0.3/a.bundle". The "/ServerData" part is dropped, so S must already include
    // whatever folder comes before "Android".
    return ReplaceAll(location.InternalId, oldRoot, root + "/" + std::string(kPlatform) + "/" + version);
}

} // namespace RemoteContent::HotterUpdate
