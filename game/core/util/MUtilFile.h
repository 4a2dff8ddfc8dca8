#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace MUtil {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Files of the downloaded overlay: <persistent folder>/<app version>/<name>.
// Names are relative with "/" separators; a name that would leave its folder
// (absolute, "..", backslash, NUL) is refused and logged.
class File {
public:
    // Set once at start-up; an unsafe version text throws FileError.
    static void SetOverlayFolder(const std::filesystem::path& persistentDataPath, std::string_view appVersion);
    static const std::filesystem::path& OverlayFolder();
    // The folder given to SetOverlayFolder; empty before.
    static const std::filesystem::path& PersistentDataPath();

    // overlay folder / sFile; nothing for a refused name.
    static std::optional<std::filesystem::path> GetPersistentPath(std::string_view sFile);
    static bool IsExistsByLocal(std::string_view sFile);
    // The whole text; a missing, unreadable or over-cap (pk::MaxDataFileBytes)
    // file or a refused name throws FileError (test IsExistsByLocal first).
    static std::string ReadLocalText(std::string_view sFile);
    // The bytes; nothing when missing, unreadable or refused.
    static std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view sFile);

    // Creates or truncates folder / sFile (making its folders) and writes body
    // (text or bytes). False, logged, for a refused name or a failed write.
    static bool WriteFile(const std::filesystem::path& folder, std::string_view sFile, std::string_view body);

    // Merges srcFolder into destFolder: each file replaces the one of the same
    // name in a single rename, sub-folders are merged the same way, emptied
    // source folders stay. A file that cannot be moved stays in the source
    // and makes the result false; the others are still moved.
    static bool MoveDirectory(const std::filesystem::path& srcFolder, const std::filesystem::path& destFolder);

    // Deletes folder / sFile when it is a file. False, logged, for a refused
    // name or a failed delete; true when there was nothing to delete.
    static bool DeleteFile(const std::filesystem::path& folder, std::string_view sFile);
};

} // namespace MUtil
