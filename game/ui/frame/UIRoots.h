#pragma once

namespace pk {
class Engine;
class SceneObject;
} // namespace pk

// The roots the first game scene holds: the main canvas with the scenes'
// root and the three UI layers above it (down, top, super, drawn and hit in
// that order), and the 3D roots. Both trees survive scene loads.
class UIRoots {
public:
    // Sorting orders of the layers' canvases; a scene's own canvases stay below DownOrder.
    static constexpr int DownOrder = 100;
    static constexpr int TopOrder = 200;
    static constexpr int SuperOrder = 300;

    static UIRoots Build(pk::Engine& engine);
    // What the start-up does with them: UIMgr takes the layers, SceneMgr the
    // scene roots and the main canvas's size.
    void HandOver() const;

    pk::SceneObject* canvas = nullptr;
    pk::SceneObject* mainRoot = nullptr;
    pk::SceneObject* downRoot = nullptr;
    pk::SceneObject* topRoot = nullptr;
    pk::SceneObject* superRoot = nullptr;
    pk::SceneObject* root3D = nullptr;
    pk::SceneObject* mainRoot3D = nullptr;
    pk::SceneObject* topRoot3D = nullptr;
};
