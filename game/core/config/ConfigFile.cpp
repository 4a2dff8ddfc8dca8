#include "game/core/config/ConfigFile.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SafePath.h"

#include <charconv>
#include <set>
#include <system_error>
#include <vector>

namespace {
std::optional<std::filesystem::path>& OverlaySlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
bool& OverlayUsedSlot() {
    static bool used = false;
    return used;
}

// Where the parser stands, so a repeated member can be named by its path.
struct Frame {
    bool object = false;
    std::set<std::string> keys;
    std::string key;
    long index = -1;
};

std::string PathOf(const std::vector<Frame>& frames, std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        const Frame& f = frames[i];
        if (f.object) {
            path += path.empty() ? f.key : "." + f.key;
        } else {
            path += '[';
            path += std::to_string(f.index);
            path += ']';
        }
    }
    return path;
}
} // namespace

void ConfigFile::SetOverlay(std::optional<std::filesystem::path> folder) { OverlaySlot() = std::move(folder); }
const std::optional<std::filesystem::path>& ConfigFile::Overlay() { return OverlaySlot(); }
bool ConfigFile::OverlayUsed() { return OverlayUsedSlot(); }
void ConfigFile::ResetOverlayUsed() { OverlayUsedSlot() = false; }

std::optional<std::filesystem::path> ConfigFile::OverlayFile(std::string_view path, std::string_view type) {
    const auto& folder = Overlay();
    if (!folder) return std::nullopt;
    auto file = pk::JoinSafe(*folder, std::string(path) + std::string(type));
    if (!file) {
        pk::Log::Error("refused overlay path: " + std::string(path) + std::string(type));
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

std::optional<std::string> ConfigFile::LoadTextAsset(std::string_view path, std::string_view type) {
    if (auto file = OverlayFile(path, type)) {
        if (auto text = pk::ReadFileText(*file)) return text;
    }
    if (auto text = pk::Resources::LoadText(path)) return text;
    pk::Log::Warning("load text asset error !!!  path:" + std::string(path));
    return std::nullopt;
}

void ConfigFile::Load(std::string_view path, const Apply& apply) {
    if (auto file = OverlayFile(path, ".json")) {
        const std::string name = file->string();
        if (auto text = pk::ReadFileText(*file)) {
            try {
                apply(Parse(*text, name), name);
                OverlayUsedSlot() = true;
                return;
            } catch (const std::exception& e) {
                // One bad download must not stop every later start.
                pk::Log::Error(std::string("downloaded file refused, using the built-in copy: ") + e.what());
            }
        } else {
            pk::Log::Error("downloaded file unreadable, using the built-in copy: " + name);
        }
    }
    const std::string name(path);
    auto text = pk::Resources::LoadText(path);
    if (!text) {
        pk::Log::Warning("load text asset error !!!  path:" + name);
        throw ConfigError(name, name + ": missing built-in file " + name + ".json");
    }
    try {
        apply(Parse(*text, name), name);
    } catch (const pk::JsonMapError& e) {
        throw ConfigError(name, e.what());
    }
}

nlohmann::json ConfigFile::Parse(const std::string& text, const std::string& name) {
    std::vector<Frame> frames;
    std::optional<std::string> duplicate;
    auto element = [&frames] {
        if (!frames.empty() && !frames.back().object) ++frames.back().index;
    };
    nlohmann::json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            element();
            frames.push_back(Frame{event == E::object_start, {}, {}, -1});
            break;
        case E::object_end:
        case E::array_end:
            if (!frames.empty()) frames.pop_back();
            break;
        case E::key: {
            Frame& top = frames.back();
            top.key = parsed.get<std::string>();
            if (!top.keys.insert(top.key).second && !duplicate) duplicate = PathOf(frames, frames.size());
            break;
        }
        case E::value:
            element();
            break;
        }
        return true;
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, watch);
    } catch (const nlohmann::json::parse_error& e) {
        throw ConfigError(name, name + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    }
    if (duplicate) throw ConfigError(name, *duplicate, "member appears twice");
    return document;
}

std::int32_t ConfigFile::ParseKey(const std::string& key, const std::string& name, const std::string& where) {
    std::int32_t value = 0;
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (key.empty() || ec != std::errc() || ptr != end) throw ConfigError(name, where, "key is not a 32-bit integer");
    return value;
}
