/*
 * Finds resource files under one process-wide root folder and reads files whole, within a byte
 * limit. Resolve and LoadText both join the caller's path to the root through JoinSafe, then add
 * an extension; LoadText goes on to read the file. A missing resource comes back as nullopt, while
 * a file that is there but cannot be read throws FileReadError, which ReadFileText alone turns
 * into nullopt.
 */
#include "platform/storage/Resources.h"

#include "platform/engine/Log.h"
#include "platform/storage/SafePath.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pk {
namespace {
std::filesystem::path& RootSlot() {
    // The search beside the executable runs once, at the first use of the root, even if that use
    // is SetRoot. The fallback is relative to the working directory.
    static std::filesystem::path root = Resources::FindBesideExecutable().value_or("assets");
    return root;
}
} // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootSlot(); }

// Linux keeps a link to the running program at /proc/self/exe, so a program at /opt/game/run looks
// for /opt/game/assets whatever the working directory is.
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
    // Appends instead of replacing, so a dot in the name survives: "a.b" with ".svg" becomes
    // "a.b.svg".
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
    const auto base = JoinSafe(Root(), path);
    if (!base) return std::nullopt;
    // The order decides when both exist: .json wins, and if it cannot be read the error is thrown
    // without trying .txt.
    for (std::string_view ext : {".json", ".txt"}) {
        auto file = *base;
        file.concat(ext);
        std::error_code ec;
        // Something that is there but is no file is a fault to report, not a missing resource.
        if (std::filesystem::exists(file, ec)) return ReadDataFile(file);
    }
    return std::nullopt;
}

namespace {
// Closes the descriptor on every way out of ReadWholeFile, including the exceptions from Refuse;
// copying is barred so it is not closed twice.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
    throw FileReadError(file.string() + ": cannot be read: " + why);
}

std::string TooLarge(std::uintmax_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}
} // namespace

std::string ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Refuse(file, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) Refuse(file, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) Refuse(file, "it is a folder");
    std::string text;
    if (S_ISREG(st.st_mode)) {
        // Refused before a byte is read; the loop below still stops a file that grows.
        if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) Refuse(file, TooLarge(maxBytes));
        text.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            Refuse(file, std::strerror(errno));
        }
        // Written as a subtraction so no sum can overflow; the text never exceeds the limit, so it
        // cannot wrap. With a limit of 100 and 90 bytes held, 10 more pass and 11 are refused.
        if (static_cast<std::uintmax_t>(n) > maxBytes - text.size()) Refuse(file, TooLarge(maxBytes));
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::string ReadDataFile(const std::filesystem::path& file) { return ReadWholeFile(file, MaxDataFileBytes); }

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    try {
        return ReadWholeFile(file);
    } catch (const FileReadError&) {
        return std::nullopt;
    }
}

} // namespace pk
