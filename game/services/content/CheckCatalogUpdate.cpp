/*
 * Rewrites content addresses at load time. Awake reads the build-time root and installs a hook
 * that runs Redirect for a location: a bundle found on disk wins, otherwise the build-time prefix
 * is swapped for the stored root and version. The setters write to the local store, which Redirect
 * reads on each rewrite, so new values take effect without installing the hook again.
 */
#include "game/services/content/CheckCatalogUpdate.h"

#include "game/core/data/LocalStoreOperator.h"
#include "game/services/analytics/LogEventLogin.h"
#include "game/services/native/NativeSettings.h"
#include "platform/storage/SafePath.h"

#include <system_error>

namespace RemoteContent::HotterUpdate {
namespace {
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

constexpr std::string_view kResourceVersionKey = "HotterUpdate.ResourceVersion";
constexpr std::string_view kResourceRootUrlKey = "HotterUpdate.ResourceRootUrl";
constexpr std::string_view kAppVersionKey = "HotterUpdate.AppVersion";
constexpr std::string_view kPlatform = "Android";

std::string DefaultRoot() {
    // A missing asset, a missing member or one that is not text all give an empty root, which
    // turns the address rewriting off.
    const auto asset = NativeSettings::LoadAsset("RemoteContentSetting");
    if (!asset) return {};
    const auto it = asset->find("DefaultResourceRootUrl");
    return it != asset->end() && it->is_string() ? it->get<std::string>() : std::string();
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

void CheckCatalogUpdate::Awake() {
    // Must come before CurrentRule, which copies the root into the hook; a later change to the
    // three fields does not reach the installed rule.
    defaultResourceRootUrl = DefaultRoot();
    // A copy of the rule, not the component: the hook outlives the scene.
    pk::ContentCatalog::SetInternalIdTransform(
        [rule = CurrentRule()](const pk::ContentLocation& location) { return Redirect(rule, location); });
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
