#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the remote configuration is published: a deployment setting in the
// asset "Settings/ConfigServerSetting" ({"StorageHost": ""}), empty for no
// server. A run may point elsewhere (the program's --config-server).
class ConfigServerSetting {
public:
    static constexpr std::string_view AssetName = "ConfigServerSetting";

    // The host with its scheme and no trailing "/", or nothing when there is
    // no server. A host in the asset without a scheme is reached over https;
    // the asset may not name plain http (logged and refused).
    static std::optional<std::string> StorageHost();

    // For this run only; nothing returns to the asset's host.
    static void SetOverride(std::optional<std::string> host);
    // An override must name http or https and a host, and hold no blanks or
    // control characters; the normalised form, or nothing.
    static std::optional<std::string> CheckOverride(std::string_view url);

    // The host's configuration folder of this app version:
    // host + "/Plonkit/Production/Android/Configs/" + version + "/".
    static std::string ServerUrl(std::string_view host, std::string_view appVersion);
    // A server on this machine is reachable whatever the device's network.
    static bool IsLoopback(std::string_view host);
};
