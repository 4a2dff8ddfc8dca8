#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace pk {

// True for a relative path that cannot leave the folder it is joined to:
// not empty, not absolute, no "..", no backslash, no NUL, no empty segment.
bool IsSafeRelativePath(std::string_view path);

// root / path when the path is safe, nothing otherwise.
std::optional<std::filesystem::path> JoinSafe(const std::filesystem::path& root, std::string_view path);

} // namespace pk
