#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RemoteContent::HotterUpdate {

// Addresses of the content update service, shipped as "Settings/HotterConfig"
// with empty values. Nothing reads them yet.
struct HotterConfig {
    static constexpr std::string_view AssetName = "HotterConfig";
    std::string ServerUrl;
    std::string ResourceUrl;
    // Nothing, with a logged error, when the asset is missing or unreadable.
    static std::optional<HotterConfig> Load();
};

} // namespace RemoteContent::HotterUpdate
