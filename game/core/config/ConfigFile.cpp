#include "game/core/config/ConfigFile.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SafePath.h"

#include <charconv>
#include <system_error>

namespace {
std::optional<std::filesystem::path>& OverlaySlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
bool& OverlayUsedSlot() {
    static bool used = false;
    return used;
}
std::optional<std::filesystem::path>& CandidateSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
bool& CandidateUsedSlot() {
    static bool used = false;
    return used;
}
bool& BuiltInFailedSlot() {
    static bool failed = false;
    return failed;
}

// "<folder>/<path><type>" when something is there; never outside the folder.
std::optional<std::filesystem::path> FileIn(const std::optional<std::filesystem::path>& folder, std::string_view path,
                                            std::string_view type) {
    if (!folder) return std::nullopt;
    auto file = pk::JoinSafe(*folder, std::string(path) + std::string(type));
    if (!file) {
        pk::Log::Error("refused overlay path: " + std::string(path) + std::string(type));
        return std::nullopt;
    }
    std::error_code ec;
    // Anything there counts: a folder in a file's place is reported, not skipped.
    if (!std::filesystem::exists(*file, ec)) return std::nullopt;
    return file;
}

// The text read, where a file that cannot be read is an error of the file.
template <class Read>
auto ReadText(const std::string& name, Read read) {
    try {
        return read();
    } catch (const pk::FileReadError& e) {
        throw ConfigError(name, e.what());
    }
}

} // namespace

void ConfigFile::ApplyText(const std::string& text, const std::string& name, const Apply& apply) {
    try {
        apply(Parse(text, name), name);
    } catch (const ConfigError&) {
        throw;
    } catch (const pk::JsonMapError& e) {
        throw ConfigError(name, e.what());
    } catch (const std::exception& e) {
        throw ConfigError(name, name + ": " + e.what());
    }
}

void ConfigFile::SetOverlay(std::optional<std::filesystem::path> folder) { OverlaySlot() = std::move(folder); }
const std::optional<std::filesystem::path>& ConfigFile::Overlay() { return OverlaySlot(); }
bool ConfigFile::OverlayUsed() { return OverlayUsedSlot(); }
void ConfigFile::ResetOverlayUsed() { OverlayUsedSlot() = false; }
void ConfigFile::SetCandidate(std::optional<std::filesystem::path> folder) { CandidateSlot() = std::move(folder); }
const std::optional<std::filesystem::path>& ConfigFile::Candidate() { return CandidateSlot(); }
bool ConfigFile::CandidateUsed() { return CandidateUsedSlot(); }
bool ConfigFile::BuiltInFailed() { return BuiltInFailedSlot(); }
void ConfigFile::ResetCandidateUsed() {
    CandidateUsedSlot() = false;
    BuiltInFailedSlot() = false;
}

std::optional<std::filesystem::path> ConfigFile::OverlayFile(std::string_view path, std::string_view type) {
    return FileIn(Overlay(), path, type);
}

std::optional<std::string> ConfigFile::LoadTextAsset(std::string_view path, std::string_view type) {
    if (auto file = OverlayFile(path, type)) {
        try {
            return pk::ReadDataFile(*file);
        } catch (const pk::FileReadError& e) {
            pk::Log::Error(std::string("downloaded file unreadable, using the built-in copy: ") + e.what());
        }
    }
    try {
        // The type serves the overlay name alone; the built-in lookup gets the bare path.
        if (auto text = pk::Resources::LoadText(path)) return text;
    } catch (const pk::FileReadError& e) {
        pk::Log::Error(e.what());
        return std::nullopt;
    }
    pk::Log::Warning("load text asset error !!!  path:" + std::string(path));
    return std::nullopt;
}

void ConfigFile::Load(std::string_view path, const Apply& apply) {
    if (auto file = FileIn(Candidate(), path, ".json")) {
        CandidateUsedSlot() = true;
        const std::string name = file->string();
        ApplyText(ReadText(name, [&] { return pk::ReadDataFile(*file); }), name, apply);
        return;
    }
    if (auto file = OverlayFile(path, ".json")) {
        const std::string name = file->string();
        try {
            apply(Parse(pk::ReadDataFile(*file), name), name);
            OverlayUsedSlot() = true;
            if (!Candidate()) pk::Log::Info(std::string(path) + ".json read from the downloaded configuration");
            return;
        } catch (const std::exception& e) {
            // One bad download must not stop every later start.
            pk::Log::Error(std::string("downloaded file refused, using the built-in copy: ") + e.what());
        }
    }
    const std::string name(path);
    try {
        const std::optional<std::string> text = ReadText(name, [&] { return pk::Resources::LoadText(path); });
        if (!text) {
            pk::Log::Warning("load text asset error !!!  path:" + name);
            throw ConfigError(name, name + ": missing built-in file " + name + ".json");
        }
        ApplyText(*text, name, apply);
    } catch (...) {
        // Whatever candidate files came before, this failure is not theirs.
        BuiltInFailedSlot() = true;
        throw;
    }
}

nlohmann::json ConfigFile::Parse(const std::string& text, const std::string& name) {
    try {
        return pk::ParseJsonText(text, name, true);
    } catch (const pk::JsonMapError& e) {
        throw ConfigError(name, e.what());
    }
}

std::int32_t ConfigFile::ParseKey(const std::string& key, const std::string& name, const std::string& where) {
    std::int32_t value = 0;
    const char* end = key.data() + key.size();
    // "12a" stops short of end, "3000000000" sets ec as out of range, and a leading space or plus
    // sign is not accepted; "-5" gives -5.
    auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (key.empty() || ec != std::errc() || ptr != end) throw ConfigError(name, where, "key is not a 32-bit integer");
    return value;
}
