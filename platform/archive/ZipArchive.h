#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pk {

// Caps against archives that unpack to far more than they weigh.
struct ZipLimits {
    std::uint64_t maxEntryBytes = 16u << 20;
    std::uint64_t maxTotalBytes = 64u << 20;
    std::size_t maxEntries = 4096;
};

struct ZipExtractResult {
    bool ok = false;
    std::string error;               // why nothing was extracted
    std::vector<std::string> files;  // relative names of the files written

    explicit operator bool() const { return ok; }
};

// Unpacks the archive into folder (made when missing), all or nothing.
// Every entry must be a plain file or folder with a relative name that stays
// inside folder: no "..", "." or empty segment, no absolute name, no
// backslash or control character (a NUL included), no symbolic link or special file, no
// encryption, no name twice. The entries are written into a staging folder
// first and moved in by rename only once every one has been read whole and
// its checksum matched; on any failure folder is left as it was. Files of
// the same name are replaced; a link inside folder on the way to an entry is
// refused rather than followed.
ZipExtractResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& folder, const ZipLimits& limits = {});

} // namespace pk
