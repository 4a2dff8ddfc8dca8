#pragma once

#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The scenes' templates, still empty: the home scene and the game scene with
// its 3D part. Each UI part fills the main root and carries the canvas group
// the cross-fade drives. A path registered already (the game scene, once the
// game has registered it) is left as it is.
class SceneShells {
public:
    static constexpr std::string_view MainScene = "MainScene";
    static constexpr std::string_view GameScene = "GameScene";
    static constexpr std::string_view GameScene3D = "GameScene3D";

    static void Register(pk::TemplateRegistry& templates);
};
