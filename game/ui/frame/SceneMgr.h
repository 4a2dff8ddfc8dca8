#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/ui/frame/SceneInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

// Scene switching without the engine's scene loading: a scene is a template
// placed under the persistent main root (its UI part), optionally with a 3D
// part under the 3D root, loaded from the same path with "3D" appended.
class SceneMgr {
public:
    using Action = Callback<void()>;

    static inline pk::Ref<pk::SceneObject> MainRoot;
    static inline pk::Ref<pk::SceneObject> MainRoot3D;
    static inline pk::Ref<pk::SceneObject> TopRoot3D;
    static inline pk::Ref<pk::SceneObject> tfSecondCanvas;
    static inline WindowInfo info;
    static inline WindowScale scale;

    // The start-up's hand-over. A run starts from no current scene.
    static void SetRoots(pk::SceneObject& mainRoot, pk::SceneObject& mainRoot3D, pk::SceneObject* topRoot3D = nullptr);
    // Records the main canvas's size and its scale against the reference resolution.
    static void SetBasicValues(pk::SceneObject& tfMainCanvas);
    static void InitSceneSize(pk::SceneObject& tfMainCanvas);

    // Replaces the current scene; callback runs once the old scene has faded
    // out (at the next tween update when there was none). A path without a
    // template changes nothing: it is logged, the current scene stays and the
    // callback runs at once, so that a cover waiting on it is lifted.
    static pk::SceneObject* LoadScene(std::string_view path, Action callback = nullptr);
    // The same, with the 3D part; both templates must exist.
    static pk::SceneObject* LoadScene3D(std::string_view path, Action callback = nullptr);

    static std::string GetCurSceneName();
    static pk::SceneObject* GetCurScene();
    static pk::SceneObject* GetCurScene3D();

    // The current scene's data; an empty value without a scene.
    static std::any GetData();
    // The empty T when there is no data; std::bad_any_cast when it is of another type.
    template <class T>
    static T GetData() {
        const std::any data = GetData();
        if (!data.has_value()) return T{};
        return std::any_cast<T>(data);
    }
    static void AddData(std::any data);

private:
    static void RequireRoots(bool with3D);
    static bool CheckTemplate(std::string_view path);
    static pk::SceneObject* Switch(std::string_view path, Action callback);
    static void OnSwitched();

    static inline std::optional<SceneInfo> _sceneInfo;
    static inline std::optional<SceneInfo> _3dSceneInfo;
    static inline Action _onCompletedCallback;
};
