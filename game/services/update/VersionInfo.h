#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A manifest of downloadable configuration files: file name (relative to the
// configuration folder) -> version text. Versions are compared as texts.
struct VersionInfo {
    std::map<std::string, std::string> cfgs;

    // The manifest's JSON text. Throws ManifestError for text that is not
    // {"cfgs": {name: version text, ...}} or that names a file badly.
    static VersionInfo Parse(std::string_view text);
    std::string ToJson() const;

    bool operator==(const VersionInfo&) const = default;
};

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ManifestNames {
// A name is used as a path below two folders and in an address, so only
// "/"-joined segments of [A-Za-z0-9._-], none empty, "." or "..", with caps
// on the lengths. The manifest's own name is reserved for the manifest.
bool IsValid(std::string_view name);
// The name as an address path: each segment percent-encoded.
std::string Encode(std::string_view name);
// Archives are told by the last three letters alone.
bool IsArchive(std::string_view name);
// Files whose content must parse as JSON before they are accepted.
bool IsJson(std::string_view name);
} // namespace ManifestNames
