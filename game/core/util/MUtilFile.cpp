#include "game/core/util/MUtilFile.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SafePath.h"

#include <fstream>

namespace fs = std::filesystem;

namespace MUtil {
namespace {

// Function-local, so it exists before its first use, whatever the start-up order of other statics.
fs::path& Overlay() {
    static fs::path folder;
    return folder;
}

fs::path& Persistent() {
    static fs::path folder;
    return folder;
}

std::optional<fs::path> Resolve(const fs::path& folder, std::string_view sFile) {
    auto path = pk::JoinSafe(folder, sFile);
    if (!path) pk::Log::Error("refused file name \"" + std::string(sFile) + "\": it leaves its folder");
    return path;
}

} // namespace

void File::SetOverlayFolder(const fs::path& persistentDataPath, std::string_view appVersion) {
    auto folder = pk::JoinSafe(persistentDataPath, appVersion);
    if (!folder) throw FileError("app version \"" + std::string(appVersion) + "\" is not a folder name");
    Overlay() = *folder;
    Persistent() = persistentDataPath;
}

const fs::path& File::OverlayFolder() { return Overlay(); }
const fs::path& File::PersistentDataPath() { return Persistent(); }

std::optional<fs::path> File::GetPersistentPath(std::string_view sFile) { return Resolve(Overlay(), sFile); }

bool File::IsExistsByLocal(std::string_view sFile) {
    auto path = GetPersistentPath(sFile);
    // With an error code the query returns false on failure instead of throwing.
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

std::string File::ReadLocalText(std::string_view sFile) {
    auto path = GetPersistentPath(sFile);
    if (!path) throw FileError("refused file name \"" + std::string(sFile) + "\"");
    try {
        return pk::ReadDataFile(*path);
    } catch (const pk::FileReadError& e) {
        // Rethrown as FileError, so callers have one type to catch for refused names and failed
        // reads alike.
        throw FileError(e.what());
    }
}

std::optional<std::vector<std::uint8_t>> File::ReadFile(std::string_view sFile) {
    auto path = GetPersistentPath(sFile);
    if (!path) return std::nullopt;
    auto bytes = pk::ReadFileText(*path);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool File::WriteFile(const fs::path& folder, std::string_view sFile, std::string_view body) {
    auto path = Resolve(folder, sFile);
    if (!path) return false;
    std::error_code ec;
    // sFile may name sub-folders, so the file's own parent is created, not just folder.
    fs::create_directories(path->parent_path(), ec);
    if (ec) {
        pk::Log::Error("cannot create folder " + path->parent_path().string() + ": " + ec.message());
        return false;
    }
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // Pushes buffered bytes out now, so a failure such as a full disk shows in the stream state
    // tested next.
    out.flush();
    if (!out) {
        pk::Log::Error("cannot write " + path->string());
        return false;
    }
    return true;
}

bool File::MoveDirectory(const fs::path& srcFolder, const fs::path& destFolder) {
    std::error_code ec;
    if (!fs::is_directory(srcFolder, ec)) {
        pk::Log::Error("cannot move folder " + srcFolder.string() + ": it does not exist");
        return false;
    }
    fs::create_directories(destFolder, ec);
    if (ec) {
        pk::Log::Error("cannot create folder " + destFolder.string() + ": " + ec.message());
        return false;
    }
    // Listed first, so the moves do not change the folder being walked.
    std::vector<fs::directory_entry> entries;
    // A listing error ends the loop; the entries gathered so far are still moved, but the result
    // is false.
    for (fs::directory_iterator it(srcFolder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    bool ok = true;
    if (ec) {
        pk::Log::Error("cannot list folder " + srcFolder.string() + ": " + ec.message());
        ok = false;
    }
    for (const fs::directory_entry& entry : entries) {
        const fs::path target = destFolder / entry.path().filename();
        std::error_code entryEc;
        // A link to a folder is moved as a link; walking into it would move files out of the
        // folder it points to.
        if (entry.is_directory(entryEc) && !entry.is_symlink(entryEc)) {
            // The recursive call stands before && ok, so an earlier failure does not short-circuit
            // it and skip this sub-folder.
            ok = MoveDirectory(entry.path(), target) && ok;
            continue;
        }
        // rename replaces an existing file in one step, so the destination
        // never lacks the file, whatever happens between.
        fs::rename(entry.path(), target, entryEc);
        if (entryEc) {
            pk::Log::Error("cannot move " + entry.path().string() + " to " + target.string() + ": " +
                           entryEc.message());
            ok = false;
        }
    }
    return ok;
}

bool File::DeleteFile(const fs::path& folder, std::string_view sFile) {
    auto path = Resolve(folder, sFile);
    if (!path) return false;
    std::error_code ec;
    // Anything but a regular file, a folder included, is left alone and counts as nothing to
    // delete.
    if (!fs::is_regular_file(*path, ec)) return true;
    fs::remove(*path, ec);
    if (ec) {
        pk::Log::Error("cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace MUtil
