#include "platform/storage/Resources.h"

#include "platform/engine/Log.h"
#include "platform/storage/SafePath.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace pk {
namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = Resources::FindBesideExecutable().value_or("assets");
    return root;
}
} // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootSlot(); }

std::optional<std::filesystem::path> Resources::FindBesideExecutable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    auto dir = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(dir, ec)) return dir;
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension) {
    auto joined = JoinSafe(Root(), path);
    if (!joined) {
        Log::Error("refused resource path: " + std::string(path));
        return std::nullopt;
    }
    joined->concat(extension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*joined, ec)) return std::nullopt;
    return joined;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafeRelativePath(path)) {
        Log::Error("refused resource path: " + std::string(path));
        return std::nullopt;
    }
    for (std::string_view ext : {".json", ".txt"}) {
        if (auto file = Resolve(path, ext)) return ReadFileText(*file);
    }
    return std::nullopt;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

} // namespace pk
