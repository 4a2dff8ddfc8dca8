/*
 * Turns a manifest's JSON text into a map from name to version and back, and rules which names may
 * appear in it. Parse passes each name through ManifestNames::IsValid and throws at the first bad
 * entry, so its caller gets either a manifest whose names all keep the rules or nothing.
 */
#include "game/services/update/VersionInfo.h"

#include <nlohmann/json.hpp>

namespace {
// Far above any real configuration path, far below what would hurt.
constexpr std::size_t kMaxNameBytes = 512;
constexpr std::size_t kMaxSegmentBytes = 128;
constexpr std::string_view kManifestName = "version_manifest.json";

// Plain ranges do not depend on the locale, and they take a negative char, which isalnum may not
// be given.
bool SegmentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

std::string Shown(std::string_view name) {
    // A hostile name may be megabytes long: errors show its start only.
    constexpr std::size_t kShown = 64;
    std::string out;
    for (char c : name.substr(0, kShown)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (name.size() > kShown) out += "...";
    return out;
}
} // namespace

bool ManifestNames::IsValid(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == kManifestName) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view segment = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Leading, trailing and doubled slashes all show up as an empty segment: "a/" leaves start
        // at 2, equal to the size, where substr is still legal and returns an empty view.
        if (segment.empty() || segment.size() > kMaxSegmentBytes || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (!SegmentChar(c)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string ManifestNames::Encode(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // Unsigned, since a byte above 0x7F can be negative as a char and would index kHex
        // wrongly; 0xC3 gives "%C3" and a space "%20".
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || SegmentChar(c) || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

bool ManifestNames::IsArchive(std::string_view name) { return name.ends_with("zip"); }

bool ManifestNames::IsJson(std::string_view name) { return name.ends_with(".json"); }

VersionInfo VersionInfo::Parse(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) throw ManifestError("the manifest is not JSON");
    if (!document.is_object()) throw ManifestError("the manifest is not a JSON object");
    const auto cfgs = document.find("cfgs");
    if (cfgs == document.end() || !cfgs->is_object()) throw ManifestError("the manifest has no \"cfgs\" object");
    VersionInfo info;
    for (auto it = cfgs->begin(); it != cfgs->end(); ++it) {
        if (!ManifestNames::IsValid(it.key()))
            throw ManifestError("the manifest names a file badly: \"" + Shown(it.key()) + "\"");
        // This key has passed IsValid, so it is short and printable and can be shown whole.
        if (!it->is_string())
            throw ManifestError("the manifest's version of \"" + it.key() + "\" is not a text");
        info.cfgs.emplace(it.key(), it->get<std::string>());
    }
    return info;
}

std::string VersionInfo::ToJson() const {
    // The inner object is created up front, so an empty map still writes a "cfgs" that Parse
    // accepts.
    nlohmann::json document = {{"cfgs", nlohmann::json::object()}};
    for (const auto& [name, version] : cfgs) document["cfgs"][name] = version;
    return document.dump(2);
}
