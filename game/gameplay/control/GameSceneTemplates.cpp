#include "game/gameplay/control/GameSceneTemplates.h"

#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameTouchInput.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/guidance/GuidenceBoxDialogs.h"
#include "game/gameplay/guidance/LevelTutorials.h"
#include "game/gameplay/hud/GameView.h"
#include "game/gameplay/hud/StarView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceTemplates.h"
#include "game/gameplay/hud/StepView.h"
#include "game/gameplay/progress/UserLevelInfo.h"
#include "game/gameplay/progress/UserLevelUpDialog.h"
#include "game/meta/special/SpecialBlockRewardDialog.h"
#include "game/meta/special/SpecialRewardItem.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/SceneShells.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace {

// The UI part is built before it is placed, so its elements are placed from
// the centre of the portrait canvas, whose size never changes.
constexpr float kHalfHeight = 640;

constexpr pk::Color kBackground{0.11f, 0.13f, 0.20f, 1};
constexpr pk::Color kBar{0.07f, 0.08f, 0.13f, 0.92f};
constexpr pk::Color kGold{1.0f, 0.80f, 0.18f, 1};
constexpr pk::Color kStepDisc{0.20f, 0.55f, 0.90f, 1};
constexpr pk::Color kBubble{0.98f, 0.97f, 0.90f, 1};
constexpr pk::Color kInk{0.13f, 0.15f, 0.22f, 1};

pk::SceneObject& Element(pk::SceneObject& parent, const char* name, pk::Vector2 anchor, pk::Vector2 position, pk::Vector2 size) {
    pk::SceneObject& o = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return o;
}

pk::SceneObject& Stretched(pk::SceneObject& parent, const char* name) {
    pk::SceneObject& o = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return o;
}

MText& Label(pk::SceneObject& object, float size, pk::Color color, pk::TextAnchor alignment = pk::TextAnchor::MiddleCenter) {
    auto& label = object.AddComponent<MText>("", size, color);
    label.SetAlignment(alignment);
    label.SetBold(true);
    label.SetRaycastTarget(false);
    return label;
}

pk::Image& Picture(pk::SceneObject& object, const char* sprite, pk::Color color) {
    auto& image = object.AddComponent<pk::Image>(sprite, color);
    image.SetRaycastTarget(false);
    return image;
}

GameScene_Star::StarView& BuildStars(pk::SceneObject& bar, pk::SceneObject& flyLayer) {
    pk::SceneObject& counter = Element(bar, "StarView", {0.5f, 0.5f}, {-250, 0}, {200, 80});
    pk::SceneObject& icon = Element(counter, "Icon", {0.5f, 0.5f}, {-60, 0}, {64, 64});
    Picture(icon, "Sprites/star", kGold);
    pk::SceneObject& value = Element(counter, "Value", {0.5f, 0.5f}, {30, 0}, {110, 60});
    auto& star = counter.AddComponent<GameScene_Star::StarView>();
    star.iconTf = pk::Ref<pk::SceneObject>(icon);
    star.rootNode = pk::Ref<pk::SceneObject>(flyLayer);
    star.valueTex = pk::Ref<MText>(Label(value, 44, pk::Color::White(), pk::TextAnchor::MiddleLeft));
    star.starTemplate = std::string(GameSceneTemplates::FlyStarPath);
    star.starParentNode = pk::Ref<pk::SceneObject>(flyLayer);
    return star;
}

GameScene_Time::StepView& BuildSteps(pk::SceneObject& bar, pk::SceneObject& ui) {
    pk::SceneObject& counter = Element(bar, "StepView", {0.5f, 0.5f}, {260, 0}, {120, 120});
    pk::SceneObject& disc = Element(counter, "Counter", {0.5f, 0.5f}, {0, 0}, {112, 112});
    Picture(disc, "Sprites/steps", kStepDisc);
    auto& pulse = disc.AddComponent<GameScene_Time::StepPulse>();
    auto& step = counter.AddComponent<GameScene_Time::StepView>();
    const float sizes[] = {64, 52, 38};
    const char* names[] = {"OneDigit", "TwoDigits", "ThreeDigits"};
    for (int i = 0; i < 3; ++i) {
        pk::SceneObject& text = Element(disc, names[i], {0.5f, 0.5f}, {0, 0}, {112, 90});
        step.timeTexts[static_cast<std::size_t>(i)] = pk::Ref<MText>(Label(text, sizes[i], pk::Color::White()));
        text.SetActive(false);
    }
    // The bubble hangs below the bar, over the board's top edge.
    pk::SceneObject& bubble = Element(ui, "StepGuide", {0.5f, 0.5f}, {170, kHalfHeight - 236}, {340, 100});
    Picture(bubble, "Sprites/cell", kBubble);
    pk::SceneObject& text = Element(bubble, "Text", {0.5f, 0.5f}, {0, 0}, {310, 92});
    Label(text, 24, kInk).SetBy("StepGuide");
    bubble.SetActive(false);
    step.rootNodeObj = pk::Ref<pk::SceneObject>(disc);
    step.guideRoot = pk::Ref<pk::SceneObject>(bubble);
    step.animator = pk::Ref<GameScene_Time::StepPulse>(pulse);
    pulse.SetEnabled(false);
    return step;
}

void BuildUi(pk::SceneObject& ui) {
    auto& rect = pk::RectTransform::Of(ui);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    ui.AddComponent<pk::CanvasGroup>();

    // First, so every widget above takes its own taps.
    pk::SceneObject& input = Stretched(ui, "BoardInput");
    input.AddComponent<pk::Image>("", pk::Color::Clear());
    input.AddComponent<Ornix::GamePlay::GameTouchInput>();

    pk::SceneObject& bar = Element(ui, "TopBar", {0.5f, 0.5f}, {0, kHalfHeight - 85}, {720, 170});
    Picture(bar, "Sprites/pixel", kBar);
    pk::SceneObject& level = Element(bar, "LevelLabel", {0.5f, 0.5f}, {0, 0}, {300, 80});
    auto& root = bar.AddComponent<GameScene_UI_Top::RootView>();
    root.lvTex = pk::Ref<MText>(Label(level, 52, pk::Color::White()));

    pk::SceneObject& flyLayer = Stretched(ui, "FlyingStars");
    auto& star = BuildStars(bar, flyLayer);
    auto& step = BuildSteps(bar, ui);
    pk::RectTransform::Of(UserLevelInfo::Build(ui).Owner()).SetAnchoredPosition({-175, kHalfHeight - 205});
    SpecialRewardItem::Build(ui);

    auto& view = ui.AddComponent<GameScene_Main::GameView>();
    view.rootView = pk::Ref<GameScene_UI_Top::RootView>(root);
    view.stepView = pk::Ref<GameScene_Time::StepView>(step);
    view.starView = pk::Ref<GameScene_Star::StarView>(star);
}

void Build3D(pk::SceneObject& part) {
    pk::Engine& engine = part.GetEngine();
    pk::SceneObject& cameraObject = engine.CreateObject("Main Camera", &part);
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<pk::Camera>();
    camera.SetOrthographicSize(GameSceneTemplates::CameraSize);
    camera.SetBackgroundColor(kBackground);

    pk::SceneObject& boardRoot = engine.CreateObject("BoardRoot", &part);
    boardRoot.GetTransform().SetLocalPosition({0, -GameSceneTemplates::BoardDrop, 0});

    pk::SceneObject& managerObject = engine.CreateObject("GameManager", &part);
    Ornix::GamePlay::LevelScaleSize::Settings settings;
    settings._minScale = {GameSceneTemplates::MaxBoardScale, GameSceneTemplates::MaxBoardScale};
    auto& scale = managerObject.AddComponent<Ornix::GamePlay::LevelScaleSize>(settings);
    auto& manager = managerObject.AddComponent<GameScene_Main::GameManager>();
    manager.SetRoot(boardRoot);
    manager.SetLevelScaleSize(scale);
    Ornix::GamePlay::DestroyHit::Build(part);
    LevelTutorials::Build(part);
}

void BuildFlyStar(pk::SceneObject& star) {
    pk::RectTransform::Of(star).SetSizeDelta({48, 48});
    Picture(star, "Sprites/star", kGold);
}

} // namespace

void GameSceneTemplates::Register(pk::TemplateRegistry& templates) {
    templates.Register(std::string(SceneShells::GameScene), BuildUi);
    templates.Register(std::string(SceneShells::GameScene3D), Build3D);
    templates.Register(std::string(FlyStarPath), BuildFlyStar);
    Ornix::GamePlay::PieceTemplates::Register(templates);
    RegisterGuidanceTemplates(templates);
    UserLevelUpDialog::RegisterTemplate(templates);
    SpecialBlockRewardDialog::RegisterTemplate(templates);
    SpecialRewardItem::RegisterTemplates(templates);
}
