/*
 * Picks the folder for the player's data and makes sure it exists. A folder asked for wins
 * outright; the environment is consulted only without one, and a failure comes back as nothing
 * plus a sentence in the error string.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace plonkit {
namespace fs = std::filesystem;

std::optional<fs::path> DataFolder::Default() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME=/srv/data gives /srv/data/plonkit; an empty value is not absolute, so it falls
    // through to HOME.
    if (xdg != nullptr && fs::path(xdg).is_absolute()) return fs::path(xdg) / "plonkit";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "plonkit";
    return std::nullopt;
}

std::optional<fs::path> DataFolder::Prepare(const std::optional<fs::path>& asked, std::string& error) {
    const std::optional<fs::path> folder = asked ? asked : Default();
    if (!folder) {
        error = "no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR";
        return std::nullopt;
    }
    if (folder->empty()) {
        error = "the data folder cannot be an empty path";
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (ec || !fs::is_directory(*folder)) {
        error = "cannot make the data folder \"" + folder->string() + "\"" + (ec ? ": " + ec.message() : ": a file is in the way");
        return std::nullopt;
    }
    // Made absolute so that a later change of working directory cannot move it.
    const fs::path absolute = fs::absolute(*folder, ec);
    return ec ? *folder : absolute;
}

} // namespace plonkit
