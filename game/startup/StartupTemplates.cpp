/*
 * Registers the builders of the launch scene and of the loading screen; nothing is built until the
 * engine runs them. The launch builder creates the roots, then an ApplicationSetting that receives
 * them together with the loading template's path. That component's Start passes the path to
 * SceneMgr, and BuildLoading is the template registered under it. BuildLoading fills the object it
 * is given and wires a LoadingScene to its progress bar and to an updater outside the screen.
 */
#include "game/startup/StartupTemplates.h"

#include "game/services/content/CheckCatalogUpdate.h"
#include "game/startup/ApplicationSetting.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIRoots.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"

#include <string>

namespace {

const pk::Color kCream{1.0f, 0.973f, 0.925f, 1};
const pk::Color kInk{0.176f, 0.165f, 0.29f, 0.55f};

using DialogParts::Element;

// The text starts empty, so a caller sets it or keeps the returned reference for later updates.
// Raycasts are off so that a label never takes a touch.
MText& Label(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize) {
    pk::SceneObject& o = Element(parent, name, at, size);
    auto& label = o.AddComponent<MText>(std::string(), fontSize, kCream);
    label.SetAlignment(pk::TextAnchor::MiddleCenter);
    label.SetBold(true);
    label.SetRaycastTarget(false);
    auto& shadow = o.AddComponent<pk::Shadow>();
    shadow.SetEffectColor(kInk);
    shadow.SetEffectDistance({0, -4});
    return label;
}

void BuildLoading(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    // The scene switch fades the screens through it.
    top.AddComponent<pk::CanvasGroup>();

    pk::SceneObject& back = top.GetEngine().CreateObject("Background", &top);
    DialogParts::FullScreen(back);
    back.AddComponent<pk::Image>("Sprites/Home/background");

    Element(top, "Logo", {0, 170}, {320, 260}).AddComponent<pk::Image>("Sprites/Loading/logo").SetRaycastTarget(false);
    Label(top, "Title", {0, -20}, {600, 110}, 88).SetText("Plonkit");

    pk::SceneObject& bar = Element(top, "Progress", {0, -330}, {540, 56});
    bar.AddComponent<pk::Image>("Sprites/Loading/bar_track").Sliced({24, 24, 24, 24}).SetRaycastTarget(false);
    // The fill is 28 units narrower and 26 lower than the track, which leaves the track's rim
    // visible around it.
    pk::SceneObject& fillObj = Element(bar, "Fill", {0, 1}, {512, 30});
    auto& fill = fillObj.AddComponent<pk::Image>("Sprites/Loading/bar_fill");
    fill.SetRaycastTarget(false);
    fill.SetType(pk::Image::Type::Filled);
    fill.SetFillMethod(pk::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    // Zero keeps the bar empty until the loading component, which holds this image as imgProgress,
    // moves it.
    fill.SetFillAmount(0);
    MText& percent = Label(top, "Percent", {0, -400}, {300, 64}, 40);

    // The references below are set only after AddComponent returns, so nothing LoadingScene does
    // while being added may rely on them.
    auto& loading = top.AddComponent<LoadingScene>();
    loading.imgProgress = pk::Ref<pk::Image>(fill);
    loading.textProgress = pk::Ref<MText>(percent);
    loading.fMax = StartupTemplates::LoadingUnits;

    // A root of its own: downloads still running when this screen is
    // replaced go on, and finish into nothing that is gone.
    pk::Engine& engine = top.GetEngine();
    pk::SceneObject& updaterObject = engine.CreateObject("UpdateVersion");
    engine.DontDestroyOnLoad(updaterObject);
    loading.pUpdateVersion = pk::Ref<UpdateVersion>(updaterObject.AddComponent<UpdateVersion>());
}

} // namespace

void StartupTemplates::Register(pk::Engine& engine) {
    engine.Templates().Register(std::string(LoadingScene::TemplatePath), BuildLoading);
    engine.Scenes().Register(std::string(LaunchScene), &StartupTemplates::BuildLaunch);
}

void StartupTemplates::BuildLaunch(pk::Engine& engine) {
    const UIRoots roots = UIRoots::Build(engine);
    pk::SceneObject& o = engine.CreateObject("ApplicationSetting");
    auto& settings = o.AddComponent<ApplicationSetting>();
    // ApplicationSetting hands nothing over unless both tfMainRoot and tfMainRoot3D are set, and
    // dialogs need the down, top and super roots together. Every root is dereferenced here, so
    // UIRoots::Build must supply all seven. tfSecondCanvas stays unset in this scene.
    settings.tfMainCanvas = pk::Ref<pk::SceneObject>(*roots.canvas);
    settings.tfDownRoot = pk::Ref<pk::SceneObject>(*roots.downRoot);
    settings.tfMainRoot = pk::Ref<pk::SceneObject>(*roots.mainRoot);
    settings.tfTopRoot = pk::Ref<pk::SceneObject>(*roots.topRoot);
    settings.tfSuperRoot = pk::Ref<pk::SceneObject>(*roots.superRoot);
    settings.tfMainRoot3D = pk::Ref<pk::SceneObject>(*roots.mainRoot3D);
    settings.tfTopRoot3D = pk::Ref<pk::SceneObject>(*roots.topRoot3D);
    // Must equal the name BuildLoading is registered under, hence the shared constant.
    settings.sLoadScene = std::string(LoadingScene::TemplatePath);
    // Content downloads are redirected from the first scene on.
    engine.CreateObject("CheckCatalogUpdate").AddComponent<RemoteContent::HotterUpdate::CheckCatalogUpdate>();
}
