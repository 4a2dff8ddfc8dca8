#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/config/ConfigError.h"
#include "platform/storage/JsonMap.h"

// Where a data file comes from: the downloaded overlay of the running version
// first, then the built-in resources.
class ConfigFile {
public:
    // Maps a parsed document; throws when it does not fit. The name is the one
    // errors should carry (the resource path, or the overlay file).
    using Apply = std::function<void(const nlohmann::json& document, const std::string& name)>;

    // The overlay folder of the running version; none reads built-ins only.
    static void SetOverlay(std::optional<std::filesystem::path> folder);
    static const std::optional<std::filesystem::path>& Overlay();
    // True once a downloaded file was taken since the last ResetOverlayUsed.
    static bool OverlayUsed();
    static void ResetOverlayUsed();

    // A downloaded set under test, read before the overlay: a file there that
    // does not fit throws ConfigError instead of giving way. None when no set
    // is being checked.
    static void SetCandidate(std::optional<std::filesystem::path> folder);
    static const std::optional<std::filesystem::path>& Candidate();
    // True once a file of the candidate was opened since the last ResetCandidateUsed.
    static bool CandidateUsed();
    // True once a built-in file failed to load since the last ResetCandidateUsed.
    static bool BuiltInFailed();
    static void ResetCandidateUsed();

    // The overlay file "<overlay>/<path><type>" when something is there (a
    // folder too, which then cannot be read); never outside the folder.
    static std::optional<std::filesystem::path> OverlayFile(std::string_view path, std::string_view type);
    // Overlay text, else built-in text, else nothing with a logged warning.
    static std::optional<std::string> LoadTextAsset(std::string_view path, std::string_view type);

    // Applies the candidate copy of path when there is one (throwing ConfigError
    // when it does not fit); else the overlay copy; when that is missing or
    // refused (logged), the built-in copy. A built-in copy that is missing or
    // does not fit throws ConfigError.
    static void Load(std::string_view path, const Apply& apply);

    // JSON text to a document; a syntax error or a repeated member name in one
    // object is an error naming the file (and the member).
    static nlohmann::json Parse(const std::string& text, const std::string& name);
    // Parses text and applies it; whatever the mapper throws becomes a
    // ConfigError naming the file.
    static void ApplyText(const std::string& text, const std::string& name, const Apply& apply);

    // A map key: an integer text in the 32-bit range.
    static std::int32_t ParseKey(const std::string& key, const std::string& name, const std::string& where);

    // A JSON object keyed by integer texts onto a map; "1" and "01" collide.
    template <class V>
    static std::map<std::int32_t, V> ReadIntMap(const nlohmann::json& j, const std::string& name, const std::string& where) {
        if (!j.is_object()) throw ConfigError(name, where, "expected an object keyed by integers");
        std::map<std::int32_t, V> out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = where.empty() ? it.key() : where + "." + it.key();
            const std::int32_t key = ParseKey(it.key(), name, at);
            V value{};
            pk::JsonReader::Read(it.value(), value, name, at);
            if (!out.emplace(key, std::move(value)).second) throw ConfigError(name, at, "duplicate key " + std::to_string(key));
        }
        return out;
    }
};
