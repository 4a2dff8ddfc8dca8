/*
 * Builds the home scene and its home panel in code and registers both builders by path.
 * BuildMainScene fills the root it is given with background, content area, bars and input mask,
 * then adds MainSceneView and links it with the parts in both directions. Small helpers make the
 * entrances and buttons, handing each component references to the objects just created. The home
 * panel is a template of its own, which the bottom view loads into the content area. InstallSeam
 * is a separate step that routes requests for the home scene to SceneMgr.
 */
#include "game/meta/home/HomeTemplates.h"

#include "game/gameplay/control/GameSeams.h"
#include "game/meta/energy/UpdateEnergy.h"
#include "game/meta/gifts/GiftButtonsBox.h"
#include "game/meta/gifts/GiftTemplates.h"
#include "game/meta/home/HomePanelView.h"
#include "game/meta/home/MainSceneBottomView.h"
#include "game/meta/home/MainSceneView.h"
#include "game/meta/settings/SettingEntrance.h"
#include "game/meta/skins/SkinEntrance.h"
#include "game/meta/store/RemoveAdEntrance.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/controls/LanguageText.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/widgets/UpdateMoney.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace {

using DialogParts::Element;

// Heights are counted from the middle of the scene: 640 - 90 puts the top view at y 550, and -640
// + 75 puts the bottom view, 150 high, at -565 so that it ends on the lower edge.
constexpr float kHalfHeight = 640;
// Alpha 0: the background mask dims nothing until its colour is changed through the view's
// imgBackgroundMask.
constexpr pk::Color kMaskColor{0, 0, 0, 0};

// Anchors on opposite corners with a zero size delta make the child exactly as large as its parent
// at any screen size, where Element takes a fixed size.
pk::SceneObject& Stretched(pk::SceneObject& parent, const char* name) {
    pk::SceneObject& o = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return o;
}

// The entrance stays active to hear its events; its button is what shows.
void RemoveAds(pk::SceneObject& parent, pk::Vector2 at) {
    pk::SceneObject& o = Element(parent, "RemoveAdsButton", at, {110, 110});
    pk::SceneObject& root = Element(o, "Root", {0, 0}, {110, 110});
    root.AddComponent<pk::Image>("Sprites/Store/NoAds");
    auto& button = root.AddComponent<MButton>();
    // Only the inner Root is hidden. Deactivating the outer object would also switch off the
    // entrance that sits on it.
    root.SetActive(false);
    auto& entrance = o.AddComponent<RemoveAdEntrance>();
    entrance._nodeRoot = pk::Ref<pk::SceneObject>(root);
    entrance.noAdsButton = pk::Ref<MButton>(button);
}

// The player's gold under the top bar: the coin, the count and the add
// button, drawn like the energy display.
pk::SceneObject& Gold(pk::SceneObject& top) {
    // Placed relative to the top view: with 84 of height around y -118 its upper edge is at -76,
    // just below the view's own lower edge at -75.
    pk::SceneObject& o = Element(top, "GoldDisplay", {0, -118}, {300, 84});
    DialogParts::Sliced(o, "Bar", "Sprites/Energy/bar", {40, 0, 40, 0}, {14, 0}, {268, 64}).SetRaycastTarget(false);
    DialogParts::Icon(o, "Icon", "Sprites/Props/Prop0", {-108, 0}, {80, 80});
    MText& count = DialogParts::Label(o, "Count", {6, 2}, {150, 56}, 32);
    count.SetColor(DialogParts::White);
    count.SetBold(true);
    // A large purse stays on one line.
    count.SetHorizontalOverflow(pk::HorizontalWrapMode::Overflow);
    pk::SceneObject& add = Element(o, "Add", {118, 0}, {64, 64});
    add.AddComponent<pk::Image>("Sprites/Energy/add");
    // One component drives the whole display, so it needs the prop to count, the label to write to
    // and the button to listen to.
    auto& counter = o.AddComponent<MainRoot::Commons::Scripts::UpdateMoney>();
    counter.propType = PropID::Money;
    counter.numberTex = pk::Ref<MText>(count);
    counter.addButton = pk::Ref<MButton>(add.AddComponent<MButton>());
    return o;
}

// Returns the view with pMain still unset, because MainSceneView does not exist yet;
// BuildMainScene fills it in at the end.
MainSceneTopView& Top(pk::SceneObject& scene) {
    pk::SceneObject& top = Element(scene, "TopView", {0, kHalfHeight - 90}, {720, 150});
    auto& view = top.AddComponent<MainSceneTopView>();
    pk::SceneObject& energy = Element(top, "EnergyDisplay", {-190, 0}, {300, 84});
    // The energy display comes from its own template. When that yields nothing the holder stays
    // empty and the rest of the bar is still built.
    if (pk::SceneObject* display = top.GetEngine().Instantiate(std::string(UpdateEnergy::TemplatePath), &energy)) {
        auto& rect = pk::RectTransform::Of(*display);
        rect.SetAnchoredPosition({0, 0});
    }
    pk::SceneObject& setting = Element(top, "SettingButton", {300, 0}, {96, 96});
    setting.AddComponent<pk::Image>("Sprites/Home/round_button");
    DialogParts::Icon(setting, "Icon", "Sprites/Settings/gear", {0, 2}, {60, 60});
    auto& settingButton = setting.AddComponent<MButton>();
    setting.AddComponent<SettingEntrance>().clickButton = pk::Ref<MButton>(settingButton);
    RemoveAds(top, {-300, -130});
    pk::SceneObject& gifts = Element(top, "GiftButton", {285, -130}, {130, 140});
    if (pk::SceneObject* box = top.GetEngine().Instantiate(GiftButtonsBox::TemplatePath, &gifts))
        pk::RectTransform::Of(*box).SetAnchoredPosition({0, 0});

    pk::SceneObject& skin = Element(top, "SkinButton", {190, 0}, {120, 120});
    skin.AddComponent<pk::Image>("Sprites/Home/skin_button");
    auto& button = skin.AddComponent<MButton>();
    MText& caption = DialogParts::Label(skin, "Text", {0, -54}, {140, 36}, 24, "HomeSkins");
    caption.SetColor(DialogParts::White);
    caption.SetBold(true);
    pk::SceneObject& dot = Element(skin, "RedPoint", {44, 44}, {30, 30});
    // The dot overlaps the skin button, so it is kept from taking touches itself.
    dot.AddComponent<pk::Image>("Sprites/Home/red_point").SetRaycastTarget(false);
    auto& entrance = skin.AddComponent<SkinEntrance>();
    entrance._mButton = pk::Ref<MButton>(button);
    entrance._redPoint = pk::Ref<pk::SceneObject>(dot);
    return view;
}

// The bar with the tabs is a child of the view's object, not the object itself, so the bar can be
// moved or switched off while the view stays active.
MainSceneBottomView& Bottom(pk::SceneObject& scene, pk::SceneObject& content) {
    pk::SceneObject& bottom = Element(scene, "BottomView", {0, -kHalfHeight + 75}, {720, 150});
    auto& view = bottom.AddComponent<MainSceneBottomView>();
    pk::SceneObject& bar = DialogParts::Sliced(bottom, "MenuBar", "Sprites/Home/menu_bar", {40, 40, 40, 40}, {0, 0},
                                               {720, 150}).Owner();
    // The order must match PanelButtonType, since a tab's index is its enum value.
    static constexpr const char* kNames[] = {"StoreBtn", "RoomBtn", "HomeBtn", "CollectBtn", "SettingBtn"};
    for (int i = 0; i < 5; ++i) {
        // Five tabs 130 apart around the centre: -260, -130, 0, 130, 260. Home has index 2 and so
        // sits at 0.
        const float x = -260.0f + 130.0f * static_cast<float>(i);
        pk::SceneObject& o = Element(bar, kNames[i], {x, 6}, {120, 120});
        const bool home = i == static_cast<int>(PanelButtonType::Home);
        o.AddComponent<pk::Image>(home ? "Sprites/Home/tab_home" : "Sprites/Home/round_button");
        // Hidden tabs are added too. Leaving one out would shift the later indices and shrink the
        // range of panel types that GotoPanel accepts.
        view.ayButtons.emplace_back(o.AddComponent<MButton>());
        // Every tab loads the home panel: only the home tab is shown.
        if (!home) o.SetActive(false);
    }
    view.tfContent = pk::Ref<pk::SceneObject>(content);
    view.tfBackground = pk::Ref<pk::SceneObject>(bar);
    return view;
}

// The children are created from back to front: background, dimming, content, bars and then the
// input mask. Keep that order when adding a layer.
void BuildMainScene(pk::SceneObject& scene) {
    auto& rect = pk::RectTransform::Of(scene);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    scene.AddComponent<pk::CanvasGroup>();

    Stretched(scene, "Background").AddComponent<pk::Image>("Sprites/Home/background").SetRaycastTarget(false);
    pk::Image& dim = Stretched(scene, "BackgroundMask").AddComponent<pk::Image>("", kMaskColor);
    dim.SetRaycastTarget(false);

    pk::SceneObject& content = Stretched(scene, "ContentView");
    auto& contentView = content.AddComponent<MainSceneContentView>();
    MainSceneTopView& top = Top(scene);
    MainSceneBottomView& bottom = Bottom(scene, content);

    // Unlike the two background images this one keeps its raycast target, so while active it
    // catches touches over the whole scene without showing anything. It starts inactive to leave
    // the screen usable.
    pk::SceneObject& mask = Stretched(scene, "InputMask");
    mask.AddComponent<pk::Image>("", pk::Color::Clear());
    mask.SetActive(false);
    pk::SceneObject& gm = Element(scene, "GM", {0, 0}, {0, 0});
    // Gold hangs under the top view, so it moves with that bar, yet the main view gets a reference
    // of its own to it.
    pk::SceneObject& addGold = Gold(top.Owner());

    auto& view = scene.AddComponent<MainSceneView>();
    view.maskObj = pk::Ref<pk::SceneObject>(mask);
    view.gmObject = pk::Ref<pk::SceneObject>(gm);
    view.imgBackgroundMask = pk::Ref<pk::Image>(dim);
    view.pTopView = pk::Ref<MainSceneTopView>(top);
    view.pContentView = pk::Ref<MainSceneContentView>(contentView);
    view.pBottomView = pk::Ref<MainSceneBottomView>(bottom);
    view.objAddGold = pk::Ref<pk::SceneObject>(addGold);
    // The back references come last because they need the finished main view. Code in the three
    // parts must not count on pMain before this point.
    const pk::Ref<MainSceneView> main(view);
    top.pMain = main;
    contentView.pMain = main;
    bottom.pMain = main;
}

// Fills the panel that MainSceneBottomView loads by HomePanelView::TemplatePath. The root
// stretches over its parent, so the offsets below are relative to the content area.
void BuildHomePanel(pk::SceneObject& panel) {
    auto& rect = pk::RectTransform::Of(panel);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});

    pk::SceneObject& level = DialogParts::Sliced(panel, "Level", "Sprites/Home/level_plate", {60, 40, 60, 40}, {0, 170},
                                                 {420, 130}).Owner();
    MText& label = DialogParts::Label(level, "Text", {0, 4}, {380, 100}, 60);
    label.SetColor(DialogParts::White);
    label.SetBold(true);
    // The level label is given a language key here, and the same label goes to the panel as
    // levelTex, so its text has two possible sources.
    label.Owner().AddComponent<LanguageText>().key = "LevelNumber";

    pk::SceneObject& badge = Element(panel, "Challenge", {0, 290}, {300, 90});
    DialogParts::Sliced(badge, "Plate", "Sprites/Home/challenge", {40, 30, 40, 30}, {0, 0}, {300, 90});
    MText& word = DialogParts::Label(badge, "Text", {0, 2}, {270, 70}, 34, "HomeChallenge");
    word.SetColor(DialogParts::White);
    word.SetBold(true);
    // The challenge badge starts hidden; the panel reaches it through challengeObject.
    badge.SetActive(false);

    pk::SceneObject& play = DialogParts::Sliced(panel, "PlayBtn", "Sprites/Home/play", {60, 50, 60, 50}, {0, -80},
                                                {380, 160}).Owner();
    MText& caption = DialogParts::Label(play, "Text", {0, 8}, {340, 120}, 64, "HomePlay");
    caption.SetColor(DialogParts::White);
    caption.SetBold(true);
    auto& playButton = play.AddComponent<MButton>();

    pk::SceneObject& room = Element(panel, "RoomDesign", {-250, -300}, {110, 110});
    room.AddComponent<pk::Image>("Sprites/Home/round_button");
    auto& roomButton = room.AddComponent<MButton>();
    // The room screens do not exist: their button waits hidden.
    room.SetActive(false);

    // Added after the parts so that each reference can be set at once. A part renamed or moved in
    // the tree keeps working, because the panel finds its parts by these references and not by
    // name.
    auto& view = panel.AddComponent<HomePanelView>();
    view.tfRoomDesign = pk::Ref<pk::SceneObject>(room);
    view.tfLevel = pk::Ref<pk::SceneObject>(level);
    view.levelTex = pk::Ref<MText>(label);
    view.challengeObject = pk::Ref<pk::SceneObject>(badge);
    view.playButton = pk::Ref<MButton>(playButton);
    view.roomButton = pk::Ref<MButton>(roomButton);
}

class HomeSceneSeam final : public IHomeScene {
public:
    // The callback may be empty, and calling an empty std::function throws, hence the test before
    // the call. It is moved into the inner lambda so that it lives until the scene has loaded.
    void LoadHome(std::function<void()> loaded) override {
        SceneMgr::LoadScene(SceneShells::MainScene, [loaded = std::move(loaded)] {
            if (loaded) loaded();
        });
    }
};

} // namespace

void HomeTemplates::Register(pk::TemplateRegistry& templates) {
    // The top bar instantiates the gift box while the scene is being built, so the gift templates
    // have to be registered before a main scene is made.
    GiftTemplates::Register(templates);
    templates.Register(std::string(SceneShells::MainScene), BuildMainScene);
    templates.Register(std::string(HomePanelView::TemplatePath), BuildHomePanel);
}

void HomeTemplates::InstallSeam() {
    // Install receives a plain pointer, so the seam is static and outlives this call. Calling
    // InstallSeam again passes the same object.
    static HomeSceneSeam seam;
    IHomeScene::Install(&seam);
    MainRoot::Commons::Scripts::UpdateMoney::SetHomeButtonClick([](std::string_view type) { LogEvent::I().HomeButtonClick(type); });
}
