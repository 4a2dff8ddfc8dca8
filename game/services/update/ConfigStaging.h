#pragma once

#include "game/services/update/VersionInfo.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// The files of a configuration download on disk. Downloads land in the
// staging folder with a manifest of their own; only a complete set, with its
// archives unpacked, is moved into the version folder, and only then does the
// device's manifest take the new versions, so the two never disagree.
class ConfigStaging {
public:
    // Unpacks the archive into folder; false, with the reason in error, when
    // any entry could not be extracted safely and whole.
    using Extractor = std::function<bool(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                         std::string& error)>;
    // The archive reader (zip unless set; nullptr puts zip back).
    static void SetExtractor(Extractor extractor);

    // downloadFolder holds the staging folder (downloadFolder/<version>) and
    // scratch space; versionFolder is the folder the game reads overrides from.
    ConfigStaging(std::filesystem::path downloadFolder, std::filesystem::path stagingFolder,
                  std::filesystem::path versionFolder);

    // A manifest file; missing or unreadable counts as empty (logged).
    static VersionInfo ReadManifest(const std::filesystem::path& file);
    // Written beside the file and renamed into place. False, logged, on failure.
    static bool WriteManifest(const std::filesystem::path& file, const VersionInfo& info);

    // What the staging folder holds from this launch or earlier ones.
    VersionInfo Staged() const;
    // The device's versions with the staged ones over them.
    static VersionInfo Effective(const VersionInfo& local, const VersionInfo& staged);
    // The online entries whose version the effective manifest lacks or differs in.
    static std::map<std::string, std::string> Pending(const VersionInfo& online, const VersionInfo& effective);

    // Accepts one downloaded file: a JSON file must parse; the bytes are written
    // whole or not at all, then the staged manifest records the version.
    bool Stage(std::string_view name, std::string_view version, std::string_view body);

    // Unpacks the staged archives, reads the tables and constants of the set
    // with the game's readers, moves the set into the version folder and
    // records its versions in local (not written: the caller writes it). False
    // leaves local unchanged: an archive that did not unpack is dropped from the
    // staging folder, and a set whose tables do not load is dropped whole, so
    // what was dropped is downloaded again next time.
    bool Install(VersionInfo& local);

    const std::filesystem::path& StagingFolder() const { return _staging; }

private:
    bool ExtractZipFiles(VersionInfo& staged);
    bool MoveFiles();
    bool WriteWhole(const std::filesystem::path& target, std::string_view body) const;

    std::filesystem::path _download;
    std::filesystem::path _staging;
    std::filesystem::path _version;
};
