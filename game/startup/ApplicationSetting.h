#pragma once

#include "game/core/patterns/SceneSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <functional>
#include <string>

// The first scene's component: applies the process-wide settings once, hands
// the scene and UI roots to the scene switcher and the UI list, and loads the
// loading screen. It lives for the whole run.
class ApplicationSetting final : public SceneSingleton<ApplicationSetting> {
public:
    static constexpr int FrameRate = 60;
    static constexpr int TweenCapacity = 500;
    static constexpr int SequenceCapacity = 50;

    // Set by the scene.
    pk::Ref<pk::SceneObject> tfMainCanvas;
    pk::Ref<pk::SceneObject> tfSecondCanvas;
    pk::Ref<pk::SceneObject> tfDownRoot;
    pk::Ref<pk::SceneObject> tfMainRoot;
    pk::Ref<pk::SceneObject> tfTopRoot;
    pk::Ref<pk::SceneObject> tfSuperRoot;
    pk::Ref<pk::SceneObject> tfMainRoot3D;
    pk::Ref<pk::SceneObject> tfTopRoot3D;
    std::string sLoadScene;

    // The timing statistics stop while the app is out of focus. Called with
    // paused = not focused; empty until the statistics are part of the game.
    static inline std::function<void(bool paused)> OnSetPause;

protected:
    void Constructor() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    static void ApplyCulture();
    void HandOverRoots();
};
