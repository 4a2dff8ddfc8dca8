#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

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
    static std::optional<std::string> LoadText(std::string_view path);
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

} // namespace pk
