#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pk {

// The largest level file, table, language table or script we read: far above
// any real one, low enough that a stray huge file is refused before it is read.
inline constexpr std::uintmax_t MaxDataFileBytes = 16u * 1024u * 1024u;

// A file that exists but cannot be used whole: a folder, a failed read, or
// one over its size cap. The message names the path.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The built-in resources: files under the assets folder, addressed by a
// relative path without extension ("LevelData/Level1").
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The assets folder beside the running program, when there is one.
    static std::optional<std::filesystem::path> FindBesideExecutable();

    // The file of a resource with the given extension (".json"), when the
    // path is safe and the file exists.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension);
    // A text resource (".json", then ".txt"); nothing when missing or unsafe.
    // One that is there but cannot be read or is over MaxDataFileBytes throws
    // FileReadError.
    static std::optional<std::string> LoadText(std::string_view path);
};

// Reads a whole file of at most maxBytes; throws FileReadError naming the path
// when it is missing, a folder, larger, or a read fails part way.
std::string ReadWholeFile(const std::filesystem::path& file,
                          std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());
// ReadWholeFile capped at MaxDataFileBytes: levels, tables and scripts.
std::string ReadDataFile(const std::filesystem::path& file);
// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

} // namespace pk
