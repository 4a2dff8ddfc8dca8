#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plonkit {

// The player's data folder: the one asked for, else the XDG data folder
// ($XDG_DATA_HOME/plonkit when that is an absolute path, else
// $HOME/.local/share/plonkit). Created when missing.
class DataFolder {
public:
    // Nothing, with the reason in `error`, when there is no folder to name or it cannot be made.
    static std::optional<std::filesystem::path> Prepare(const std::optional<std::filesystem::path>& asked, std::string& error);
    // The default, without creating it; nothing when neither variable helps.
    static std::optional<std::filesystem::path> Default();
};

} // namespace plonkit
