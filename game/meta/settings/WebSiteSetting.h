#pragma once

#include <optional>
#include <string>
#include <string_view>

// The maker's web site, a deployment setting ("Settings/WebSiteSetting").
struct WebSiteSetting {
    static constexpr std::string_view AssetName = "WebSiteSetting";
    static constexpr std::string_view TermsOfUsePage = "eula.html";
    static constexpr std::string_view PrivacyPolicyPage = "pp.html";

    std::string SiteUrl;

    // None (logged) when the asset is missing or unreadable.
    static std::optional<WebSiteSetting> Load();
    // The page's address under the site.
    std::string Page(std::string_view page) const;
};
