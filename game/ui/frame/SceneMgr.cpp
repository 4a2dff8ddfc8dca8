/*
 * Replaces one template-built scene with another under roots that outlive both. The two loaders
 * check roots and templates first and then meet in Switch, which drops the old 3D part, stores the
 * callback, clears the event handlers, places the new scene and starts the fade; OnSwitched ends
 * that path by running the callback. All state is static, so SetRoots must come before a load,
 * which otherwise throws.
 */
#include "game/ui/frame/SceneMgr.h"

#include "game/core/events/EventMgr.h"
#include "game/ui/frame/SceneGradualChangeAnimation.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

void SceneMgr::SetRoots(pk::SceneObject& mainRoot, pk::SceneObject& mainRoot3D, pk::SceneObject* topRoot3D) {
    MainRoot = pk::Ref<pk::SceneObject>(mainRoot);
    MainRoot3D = pk::Ref<pk::SceneObject>(mainRoot3D);
    TopRoot3D = pk::Ref<pk::SceneObject>(topRoot3D);
    // Only the records and a waiting callback are dropped; no scene object is destroyed here.
    _sceneInfo.reset();
    _3dSceneInfo.reset();
    _onCompletedCallback = nullptr;
}

void SceneMgr::InitSceneSize(pk::SceneObject& tfMainCanvas) {
    info.canvasScaler = pk::Ref<pk::Canvas>(tfMainCanvas.GetComponent<pk::Canvas>());
    const pk::Vector2 size = pk::RectTransform::Of(tfMainCanvas).Size();
    info.width = size.x;
    info.height = size.y;
    info.widthH = info.width * 0.5f;
    info.heightH = info.height * 0.5f;
}

void SceneMgr::SetBasicValues(pk::SceneObject& tfMainCanvas) {
    // Must come first: it fills the canvas reference and the size that the divisions below read.
    InitSceneSize(tfMainCanvas);
    const pk::Canvas* canvas = info.canvasScaler.Get();
    const pk::Vector2 reference = canvas ? canvas->ReferenceResolution() : pk::Canvas::kDefaultReference;
    // A 2000 x 1500 canvas against a 1000 x 500 reference gives x = 2 and y = 3, hence min 2 and
    // max 3.
    scale.x = info.width / reference.x;
    scale.y = info.height / reference.y;
    scale.min = std::min(scale.x, scale.y);
    scale.max = std::max(scale.x, scale.y);
}

void SceneMgr::RequireRoots(bool with3D) {
    if (!MainRoot || (with3D && !MainRoot3D))
        throw std::logic_error("SceneMgr: no scene roots; the start-up hands them over first");
}

bool SceneMgr::CheckTemplate(std::string_view path) {
    if (ResMgr::Load(path)) return true;
    pk::Log::Error("load res error file:" + std::string(path));
    return false;
}

pk::SceneObject* SceneMgr::LoadScene(std::string_view path, Action callback) {
    RequireRoots(false);
    // Checked before anything is torn down: the current scene must stay usable.
    if (!CheckTemplate(path)) {
        ActionExtend::InvokeSafe(callback);
        return nullptr;
    }
    return Switch(path, std::move(callback));
}

pk::SceneObject* SceneMgr::LoadScene3D(std::string_view path, Action callback) {
    RequireRoots(true);
    const std::string path3D = std::string(path) + "3D";
    // For "Room" the second template is "Room3D". If the first is missing the second is not looked
    // up, so one error is logged.
    if (!CheckTemplate(path) || !CheckTemplate(path3D)) {
        ActionExtend::InvokeSafe(callback);
        return nullptr;
    }
    pk::SceneObject* scene = Switch(path, std::move(callback));
    // Has to follow Switch, which destroys whatever _3dSceneInfo holds; a part recorded earlier
    // would be lost at once.
    pk::SceneObject* part3D = ResMgr::LoadRes(path3D);
    part3D->SetParent(MainRoot3D.Get(), false);
    _3dSceneInfo = SceneInfo(std::string(path), part3D);
    return scene;
}

pk::SceneObject* SceneMgr::Switch(std::string_view path, Action callback) {
    if (_3dSceneInfo) {
        // The 3D part is not handed to the fade. It goes immediately, even when the next scene has
        // no 3D part.
        if (pk::SceneObject* old3D = _3dSceneInfo->Scene.Get(); old3D && !old3D->IsPendingDestroy()) pk::Destroy(*old3D);
        _3dSceneInfo.reset();
    }
    _onCompletedCallback = std::move(callback);
    // From here the old scene's handlers hear nothing, though it shows for the fade.
    EventMgr::Clear();

    pk::SceneObject* scene = ResMgr::LoadRes(path);
    scene->SetParent(MainRoot.Get(), false);
    scene->SetAsFirstSibling();

    pk::SceneObject* oldScene = _sceneInfo ? _sceneInfo->Scene.Get() : nullptr;
    // An old scene already being destroyed counts as none, so the animation gets null for it.
    if (oldScene && oldScene->IsPendingDestroy()) oldScene = nullptr;
    // Recorded before the fade starts, so the getters already answer for the new scene while the
    // old one is still visible. The old scene's data goes with its record.
    _sceneInfo = SceneInfo(std::string(path), scene);
    SceneGradualChangeAnimation::Play(oldScene, *scene, &SceneMgr::OnSwitched);
    return scene;
}

void SceneMgr::OnSwitched() {
    // A later switch during the fade replaced the field: only its callback runs.
    Action callback = std::exchange(_onCompletedCallback, nullptr);
    // The field is empty by now, so a callback that starts another load can store a new one
    // without it being wiped afterwards.
    ActionExtend::InvokeSafe(callback);
}

std::string SceneMgr::GetCurSceneName() { return _sceneInfo ? _sceneInfo->Name : std::string(); }

pk::SceneObject* SceneMgr::GetCurScene() { return _sceneInfo ? _sceneInfo->Scene.Get() : nullptr; }

pk::SceneObject* SceneMgr::GetCurScene3D() { return _3dSceneInfo ? _3dSceneInfo->Scene.Get() : nullptr; }

std::any SceneMgr::GetData() { return _sceneInfo ? _sceneInfo->Data : std::any(); }

void SceneMgr::AddData(std::any data) {
    // Without a current scene the data is dropped.
    if (_sceneInfo) _sceneInfo->Data = std::move(data);
}
