#pragma once

#include "platform/engine/Vector3.h"

#include <optional>
#include <string>
#include <string_view>

// Stand-ins for tools that exist only while authoring content, so that code
// shared with those tools builds for the device. They do nothing here.
namespace EditorGroup {

class AssetLookup {
public:
    static std::optional<std::string> LoadAsset(std::string_view) { return std::nullopt; }
    static std::optional<std::string> LoadImage(std::string_view) { return std::nullopt; }
    static std::string GetAssetPath(std::string_view) { return {}; }
    static void Refresh() {}
};

class Selection {};

class ConfirmDialog {
public:
    static bool Display(std::string_view /*title*/, std::string_view /*message*/, std::string_view /*ok*/) {
        return false;
    }
};

class SceneLabel {
public:
    static void Label(pk::Vector3 /*position*/, std::string_view /*text*/, std::string_view /*style*/ = {}) {}
};

} // namespace EditorGroup
