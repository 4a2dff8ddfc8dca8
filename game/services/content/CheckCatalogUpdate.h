#pragma once

#include "game/ui/net/ServerData.h"
#include "game/ui/net/SingleHttp.h"
#include "platform/engine/Component.h"
#include "platform/storage/ContentCatalog.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace RemoteContent::HotterUpdate {

// What the resource-version service answers inside the common envelope.
struct ResourceVersionServerData {
    std::int32_t id = 0;
    std::string projId;
    std::string ver;
    std::string resource;
    std::int32_t rate = 0;
    std::int64_t createAt = 0;
    std::string url;
};

// Points the content loader's downloads at the stored content root and
// resource version, and at bundles shipped with the app when there is one.
// Added to the first scene; its address hook stays for the run.
class CheckCatalogUpdate : public pk::Component {
public:
    std::string saveLocalBundlesFolderName = "Bundles";
    std::string minResourceVersion = "1.0.0";
    // The root the catalogue was built with and the resource-version service:
    // deployment settings, read from "Settings/RemoteContentSetting"
    // ({"DefaultResourceRootUrl": "", "ResourceVersionControlServerUrl": ""}).
    std::string defaultResourceRootUrl;
    std::string _resourceVersionControlServerUrl;

    std::string ResourceVersion() const;
    void SetResourceVersion(std::string_view value);
    std::string ResourceRootUrl() const;
    void SetResourceRootUrl(std::string_view value);
    std::string AppVersion() const;
    void SetAppVersion(std::string_view value);

    // The address to fetch one location from.
    std::string OnRedirectDownloadAddress(const pk::ContentLocation& location) const;

    // The rule itself, without a component: what the installed hook runs.
    struct Rule {
        std::string bundlesFolder;
        std::string minResourceVersion;
        std::string defaultResourceRootUrl;
    };
    static std::string Redirect(const Rule& rule, const pk::ContentLocation& location);

    // Asks the resource-version service for the current content version.
    // Not wired: the service is not in use, so nothing is sent.
    void RequestServerVersion();
    // The service's answer: a successful one with Code 0 whose version is
    // newer than the stored one moves the stored version and root to it.
    // Nothing calls it yet.
    void OnResourceVersion(const ResultInfo& info);
    // Whether newVersion is later than oldVersion, compared by dot-separated
    // integer parts.
    static bool JudgeSatisfyConditionVersion(std::string_view newVersion, std::string_view oldVersion);

    // The resource loader's catalogue cache, below the persistent data folder.
    static constexpr std::string_view CatalogCacheFiles[] = {"/Caching/catalog_info.json", "/Caching/catalog_info.hash"};

protected:
    void Awake() override;

private:
    Rule CurrentRule() const;
    // A new app version drops the loader's cached catalogue and asks the
    // service again. The stored app version defaults to the running one and
    // is written only here, so this never runs on a device as things stand.
    void OnAppUpdated(const std::string& runningVersion);
};

} // namespace RemoteContent::HotterUpdate
