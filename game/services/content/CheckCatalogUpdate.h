#pragma once

#include "platform/engine/Component.h"
#include "platform/storage/ContentCatalog.h"

#include <string>
#include <string_view>

namespace RemoteContent::HotterUpdate {

// Points the content loader's downloads at the stored content root and
// resource version, and at bundles shipped with the app when there is one.
// Added to the first scene; its address hook stays for the run.
class CheckCatalogUpdate : public pk::Component {
public:
    std::string saveLocalBundlesFolderName = "Bundles";
    std::string minResourceVersion = "1.0.0";
    // The root the catalogue was built with: a deployment setting, read from
    // "Settings/RemoteContentSetting" ({"DefaultResourceRootUrl": ""}).
    std::string defaultResourceRootUrl;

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

protected:
    void Awake() override;

private:
    Rule CurrentRule() const;
};

} // namespace RemoteContent::HotterUpdate
