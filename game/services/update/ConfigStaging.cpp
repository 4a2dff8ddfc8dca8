#include "game/services/update/ConfigStaging.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/util/MUtilFile.h"
#include "platform/archive/ZipArchive.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SafePath.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// ManifestNames::IsValid reserves this name, so a downloaded file cannot replace the staging
// manifest.
constexpr const char* kManifestName = "version_manifest.json";
// Scratch folders beside the staging folder; a version text never starts with a dot.
constexpr const char* kIncoming = ".incoming";
constexpr const char* kUnpack = ".unpack";

bool ExtractWithZip(const fs::path& archive, const fs::path& folder, std::string& error) {
    const pk::ZipExtractResult result = pk::ExtractZip(archive, folder);
    if (!result) error = result.error;
    return result.ok;
}

ConfigStaging::Extractor& CurrentExtractor() {
    static ConfigStaging::Extractor extractor = ExtractWithZip;
    return extractor;
}

// scratch and target must lie on one file system, since a rename does not cross between two. The
// partial takes only the last part of the name, so "a/x.json" and "b/x.json" share "x.json.part"
// and must be written one after the other.
bool WriteFileWhole(const fs::path& scratch, const fs::path& target, std::string_view body) {
    std::error_code ec;
    fs::create_directories(scratch, ec);
    if (!ec) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        pk::Log::Error("configuration: cannot create a folder for " + target.string() + ": " + ec.message());
        return false;
    }
    const fs::path partial = scratch / (target.filename().string() + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Flushed before the test so that a full disk shows in the stream's state; the end of the
        // block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            pk::Log::Error("configuration: cannot write " + partial.string());
            fs::remove(partial, ec);
            return false;
        }
    }
    // A reader sees the old file or the new one, never half of one.
    fs::rename(partial, target, ec);
    if (ec) {
        pk::Log::Error("configuration: cannot put " + target.string() + " in place: " + ec.message());
        fs::remove(partial, ec);
        return false;
    }
    return true;
}
} // namespace

void ConfigStaging::SetExtractor(Extractor extractor) {
    CurrentExtractor() = extractor ? std::move(extractor) : Extractor(ExtractWithZip);
}

ConfigStaging::ConfigStaging(fs::path downloadFolder, fs::path stagingFolder, fs::path versionFolder)
    : _download(std::move(downloadFolder)), _staging(std::move(stagingFolder)), _version(std::move(versionFolder)) {}

VersionInfo ConfigStaging::ReadManifest(const fs::path& file) {
    std::error_code ec;
    // A missing file returns empty without a log line; only content that cannot be read or parsed
    // is logged.
    if (!fs::exists(file, ec)) return {};
    try {
        return VersionInfo::Parse(pk::ReadDataFile(file));
    } catch (const std::exception& e) {
        // Counting it as empty downloads everything again: slower, never wrong.
        pk::Log::Error("configuration: the manifest " + file.string() + " is unreadable, taken as empty: " + e.what());
        return {};
    }
}

bool ConfigStaging::WriteManifest(const fs::path& file, const VersionInfo& info) {
    return WriteFileWhole(file.parent_path(), file, info.ToJson());
}

VersionInfo ConfigStaging::Staged() const { return ReadManifest(_staging / kManifestName); }

VersionInfo ConfigStaging::Effective(const VersionInfo& local, const VersionInfo& staged) {
    VersionInfo effective = local;
    for (const auto& [name, version] : staged.cfgs) effective.cfgs[name] = version;
    return effective;
}

// Versions are compared for difference, not order, so publishing an older one fetches it too. With
// online a=1, b=3, c=1 and effective a=1, b=2 the result is b=3, c=1; a name only the device has
// is ignored.
std::map<std::string, std::string> ConfigStaging::Pending(const VersionInfo& online, const VersionInfo& effective) {
    std::map<std::string, std::string> pending;
    for (const auto& [name, version] : online.cfgs) {
        const auto it = effective.cfgs.find(name);
        if (it == effective.cfgs.end() || it->second != version) pending.emplace(name, version);
    }
    return pending;
}

bool ConfigStaging::WriteWhole(const fs::path& target, std::string_view body) const {
    return WriteFileWhole(_download / kIncoming, target, body);
}

bool ConfigStaging::Stage(std::string_view name, std::string_view version, std::string_view body) {
    const auto target = ManifestNames::IsValid(name) ? pk::JoinSafe(_staging, name) : std::nullopt;
    if (!target) {
        pk::Log::Error("configuration: refused file name \"" + std::string(name.substr(0, 64)) + "\"");
        return false;
    }
    if (ManifestNames::IsJson(name) && nlohmann::json::parse(body, nullptr, false).is_discarded()) {
        pk::Log::Error("configuration: the download of " + std::string(name) + " is not JSON; refused");
        return false;
    }
    // Body first, record second: a stop in between leaves the manifest without the new version, so
    // the file stays pending and is fetched again.
    if (!WriteWhole(*target, body)) return false;
    VersionInfo staged = Staged();
    staged.cfgs[std::string(name)] = std::string(version);
    return WriteManifest(_staging / kManifestName, staged);
}

bool ConfigStaging::ExtractZipFiles(VersionInfo& staged) {
    bool ok = true;
    std::error_code ec;
    for (auto it = staged.cfgs.begin(); it != staged.cfgs.end();) {
        const std::string& name = it->first;
        const fs::path archive = _staging / name;
        // An entry may have no archive on disk because an earlier Install unpacked it and then
        // failed on another one; its record is kept.
        if (!ManifestNames::IsArchive(name) || !fs::is_regular_file(archive, ec)) {
            ++it;
            continue;
        }
        // Unpacked aside first, so a broken archive leaves nothing in the set.
        const fs::path unpack = _download / kUnpack;
        fs::remove_all(unpack, ec);
        std::string error;
        fs::create_directories(unpack, ec);
        bool unpacked = !ec && CurrentExtractor()(archive, unpack, error);
        // The content lands beside the archive: "maps/x.zip" fills "maps" in the staging folder.
        if (unpacked) unpacked = MUtil::File::MoveDirectory(unpack, archive.parent_path());
        fs::remove_all(unpack, ec);
        // Deleted on both outcomes: an unpacked archive must not move along with the set, and a
        // broken one has to be replaced. After success its record stays, so the version still
        // reaches local.
        fs::remove(archive, ec);
        if (unpacked) {
            ++it;
            continue;
        }
        // name refers into the map entry, so it has to be logged before the erase.
        pk::Log::Error("configuration: the archive " + name + " did not unpack (" + error + "); it is fetched again");
        it = staged.cfgs.erase(it);
        ok = false;
    }
    return ok;
}

bool ConfigStaging::Install(VersionInfo& local) {
    std::error_code ec;
    if (!fs::is_directory(_staging, ec)) return true;
    VersionInfo staged = Staged();
    if (!ExtractZipFiles(staged)) {
        WriteManifest(_staging / kManifestName, staged);
        return false;
    }
    // The set is read as the next start will read it; a start would drop a
    // file that does not fit and run on a mix of old and new tables.
    if (auto refusal = ConfigManager::CheckDownloaded(_staging, _version)) {
        // Files of the set are named as in the manifest.
        const std::string prefix = (_staging / "").string();
        for (auto at = refusal->find(prefix); at != std::string::npos; at = refusal->find(prefix, at))
            refusal->erase(at, prefix.size());
        pk::Log::Error("configuration: the downloaded set is refused, none of it is installed: " + *refusal);
        // Fetched again whole next time: which archive brought the file is no longer known.
        fs::remove_all(_download, ec);
        return false;
    }
    if (!MoveFiles()) return false;
    for (const auto& [name, version] : staged.cfgs) local.cfgs[name] = version;
    return true;
}

bool ConfigStaging::MoveFiles() {
    std::error_code ec;
    // The staging manifest is not part of the set; the device's own is written by the caller.
    fs::remove(_staging / kManifestName, ec);
    if (!MUtil::File::MoveDirectory(_staging, _version)) {
        // What did move is downloaded again: the device's manifest still names the old versions.
        pk::Log::Error("configuration: the downloaded set could not be moved whole");
        return false;
    }
    fs::remove_all(_download, ec);
    // The set is already in place, so leftovers earn a warning and the install still counts as
    // done.
    if (ec) pk::Log::Warning("configuration: cannot delete " + _download.string() + ": " + ec.message());
    return true;
}
