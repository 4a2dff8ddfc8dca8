/*
 * Vets a relative path by its text alone, one segment at a time, and joins it to a root only if it
 * passes; the disk is not consulted.
 */
#include "platform/storage/SafePath.h"

namespace pk {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash show: for "a/" start becomes 2, the size, and the empty segment
    // there is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> JoinSafe(const std::filesystem::path& root, std::string_view path) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    return root / std::filesystem::path(std::string(path));
}

} // namespace pk
