#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <any>
#include <string>
#include <string_view>

// One part of the current scene: where it was loaded from and its object.
class SceneInfo {
public:
    SceneInfo() = default;
    SceneInfo(std::string path, pk::SceneObject* scene)
        : Path(std::move(path)), Name(NameOf(Path)), Scene(scene) {}

    std::string Path;
    // The text after the last "/" of Path, the whole path without one.
    std::string Name;
    pk::Ref<pk::SceneObject> Scene;
    std::any Data;

    static std::string NameOf(std::string_view path) {
        const auto slash = path.rfind('/');
        return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
};

// The main canvas's size in canvas units.
struct WindowInfo {
    float width = 0;
    float widthH = 0;
    float height = 0;
    float heightH = 0;
    pk::Ref<pk::Canvas> canvasScaler;
};

// The main canvas's size against its reference resolution.
struct WindowScale {
    float x = 1;
    float y = 1;
    float min = 1;
    float max = 1;
};
