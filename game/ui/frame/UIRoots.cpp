/*
 * Creates the long-lived root objects for scenes and UI layers and passes them to the two
 * managers. Build only creates and returns pointers; HandOver must follow on a built instance,
 * because it dereferences all the roots it passes except topRoot3D, which may be null.
 */
#include "game/ui/frame/UIRoots.h"

#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

pk::SceneObject& Stretched(pk::Engine& engine, const char* name, pk::SceneObject& parent) {
    pk::SceneObject& o = engine.CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return o;
}

// Its own canvas, so that no canvas of a scene can sort above a layer.
pk::SceneObject& Layer(pk::Engine& engine, const char* name, pk::SceneObject& parent, int order) {
    pk::SceneObject& o = Stretched(engine, name, parent);
    auto& canvas = o.AddComponent<pk::Canvas>();
    // Lets the nested canvas sort by its own number, set next, instead of following the main
    // canvas.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
    return o;
}

} // namespace

UIRoots UIRoots::Build(pk::Engine& engine) {
    UIRoots roots;
    roots.canvas = &engine.CreateObject("Canvas");
    roots.canvas->AddComponent<pk::Canvas>();
    // Marking the top object is enough for the roots created beneath it, which live and die with
    // their parent.
    engine.DontDestroyOnLoad(*roots.canvas);
    roots.mainRoot = &Stretched(engine, "MainRoot", *roots.canvas);
    roots.downRoot = &Layer(engine, "DownRoot", *roots.canvas, DownOrder);
    roots.topRoot = &Layer(engine, "TopRoot", *roots.canvas, TopOrder);
    roots.superRoot = &Layer(engine, "SuperRoot", *roots.canvas, SuperOrder);

    roots.root3D = &engine.CreateObject("Root3D");
    engine.DontDestroyOnLoad(*roots.root3D);
    roots.mainRoot3D = &engine.CreateObject("MainRoot3D", roots.root3D);
    roots.topRoot3D = &engine.CreateObject("TopRoot3D", roots.root3D);
    return roots;
}

void UIRoots::HandOver() const {
    UIMgr::SetRoots(*downRoot, *topRoot, *superRoot);
    SceneMgr::SetRoots(*mainRoot, *mainRoot3D, topRoot3D);
    // Size and scale are a snapshot of the canvas at this moment; this call sets up nothing that
    // follows a later resize.
    SceneMgr::SetBasicValues(*canvas);
}
