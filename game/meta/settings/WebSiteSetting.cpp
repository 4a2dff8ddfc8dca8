/*
 * Reads the site's base address from a settings asset and joins page names to it.
 */
#include "game/meta/settings/WebSiteSetting.h"

#include "game/services/native/NativeSettings.h"
#include "platform/engine/Log.h"

std::optional<WebSiteSetting> WebSiteSetting::Load() {
    auto json = NativeSettings::LoadAsset(AssetName);
    if (!json) return std::nullopt;
    const auto it = json->find("SiteUrl");
    if (it == json->end() || !it->is_string()) {
        pk::Log::Error("the settings asset \"Settings/WebSiteSetting\" has no text SiteUrl");
        return std::nullopt;
    }
    return WebSiteSetting{it->get<std::string>()};
}

std::string WebSiteSetting::Page(std::string_view page) const {
    std::string address = SiteUrl;
    // Keeps exactly one slash at the join when SiteUrl ends in one or none. An empty SiteUrl gets
    // one too, giving "/eula.html".
    if (address.empty() || address.back() != '/') address += '/';
    return address + std::string(page);
}
