/*
 * Builds the game scene from code. Register ties each template name to a builder: BuildUi for the
 * canvas part, Build3D for the camera, board root and manager, and small ones for pieces spawned
 * later. The widget builders create objects under a parent, hand references to the view components
 * and return those views, and BuildUi gathers five of them in one GameView. GameManager looks that
 * GameView up when it starts and passes its views to the controls, so a reference left unset here
 * is missing in play. The order in which siblings are created decides which lies on top and takes
 * a tap first.
 */
#include "game/gameplay/control/GameSceneTemplates.h"

#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameTouchInput.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/guidance/GuidenceBoxDialogs.h"
#include "game/gameplay/guidance/LevelTutorials.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelDescription.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelMakeSureBox.h"
#include "game/gameplay/dialogs/failure/FailureDialog.h"
#include "game/gameplay/dialogs/pause/PauseDialog.h"
#include "game/gameplay/dialogs/prop/GamePropNotEnoughDialog.h"
#include "game/gameplay/hud/GameView.h"
#include "game/gameplay/hud/HammerActivation.h"
#include "game/gameplay/hud/LevelExtraViews.h"
#include "game/gameplay/hud/PropView.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/effects/UIGrayscaleImage.h"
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
// The only one of these five colours that is not opaque; at 0.92 a little of what lies behind the
// bar shows through.
constexpr pk::Color kBar{0.07f, 0.08f, 0.13f, 0.92f};
constexpr pk::Color kGold{1.0f, 0.80f, 0.18f, 1};
constexpr pk::Color kBubble{0.98f, 0.97f, 0.90f, 1};
constexpr pk::Color kInk{0.13f, 0.15f, 0.22f, 1};

// Both anchors are the same point, so size is the element's real size and position is an offset
// from that point. The callers here all pass the parent's centre, with y growing upwards.
pk::SceneObject& Element(pk::SceneObject& parent, const char* name, pk::Vector2 anchor, pk::Vector2 position, pk::Vector2 size) {
    pk::SceneObject& o = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return o;
}

// The anchors sit on the parent's opposite corners with no extra size, so the element covers the
// parent exactly and follows it when it is resized.
pk::SceneObject& Stretched(pk::SceneObject& parent, const char* name) {
    pk::SceneObject& o = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return o;
}

// The text starts empty: the caller either sets a text key with SetBy or hands the label to a view
// that writes it.
MText& Label(pk::SceneObject& object, float size, pk::Color color, pk::TextAnchor alignment = pk::TextAnchor::MiddleCenter) {
    auto& label = object.AddComponent<MText>("", size, color);
    label.SetAlignment(alignment);
    label.SetBold(true);
    // Labels let taps through; otherwise the text on a button or over the board would swallow
    // them.
    label.SetRaycastTarget(false);
    return label;
}

// For decoration only, as it never takes a tap. Elements that must catch taps add their pk::Image
// directly instead.
pk::Image& Picture(pk::SceneObject& object, const char* sprite, pk::Color color) {
    auto& image = object.AddComponent<pk::Image>(sprite, color);
    image.SetRaycastTarget(false);
    return image;
}

// flyLayer serves both as the view's root node and as the parent of the flying stars, so they are
// not children of the small counter.
GameScene_Star::StarView& BuildStars(pk::SceneObject& bar, pk::SceneObject& flyLayer) {
    pk::SceneObject& counter = Element(bar, "StarView", {0.5f, 0.5f}, {-250, 0}, {200, 80});
    pk::SceneObject& icon = Element(counter, "Icon", {0.5f, 0.5f}, {-60, 0}, {64, 64});
    Picture(icon, "Sprites/star", kGold);
    pk::SceneObject& value = Element(counter, "Value", {0.5f, 0.5f}, {30, 0}, {110, 60});
    auto& star = counter.AddComponent<GameScene_Star::StarView>();
    star.iconTf = pk::Ref<pk::SceneObject>(icon);
    star.rootNode = pk::Ref<pk::SceneObject>(flyLayer);
    // Left aligned so the number grows away from the icon. The label's left edge is at 30 - 55 =
    // -25 and the icon's right edge at -60 + 32 = -28, which leaves a gap of 3.
    star.valueTex = pk::Ref<MText>(Label(value, 44, pk::Color::White(), pk::TextAnchor::MiddleLeft));
    // Must be a path that Register knows; BuildFlyStar is registered under the same constant.
    star.starTemplate = std::string(GameSceneTemplates::FlyStarPath);
    star.starParentNode = pk::Ref<pk::SceneObject>(flyLayer);
    return star;
}

GameScene_Time::StepView& BuildSteps(pk::SceneObject& bar, pk::SceneObject& ui) {
    pk::SceneObject& counter = Element(bar, "StepView", {0.5f, 0.5f}, {260, 0}, {120, 120});
    pk::SceneObject& disc = Element(counter, "Counter", {0.5f, 0.5f}, {0, 0}, {112, 112});
    Picture(disc, "Sprites/steps", pk::Color::White());
    auto& pulse = disc.AddComponent<GameScene_Time::StepPulse>();
    auto& step = counter.AddComponent<GameScene_Time::StepView>();
    // One label per digit count, smaller as the number gets longer, all in the same place on the
    // disc. Index 0 is the one-digit label, index 2 the three-digit one.
    const float sizes[] = {64, 52, 38};
    const char* names[] = {"OneDigit", "TwoDigits", "ThreeDigits"};
    for (int i = 0; i < 3; ++i) {
        pk::SceneObject& text = Element(disc, names[i], {0.5f, 0.5f}, {0, 0}, {112, 90});
        step.timeTexts[static_cast<std::size_t>(i)] = pk::Ref<MText>(Label(text, sizes[i], pk::Color::White()));
        // All three start hidden, since they overlap and would be drawn over one another.
        text.SetActive(false);
    }
    // The bubble hangs below the bar, over the board's top edge.
    pk::SceneObject& bubble = Element(ui, "StepGuide", {0.5f, 0.5f}, {170, kHalfHeight - 236}, {340, 100});
    // The bubble's centre is at 640 - 236 = 404, so its top is at 454, 16 below the bar's lower
    // edge at 470.
    Picture(bubble, "Sprites/cell", kBubble);
    pk::SceneObject& text = Element(bubble, "Text", {0.5f, 0.5f}, {0, 0}, {310, 92});
    Label(text, 24, kInk).SetBy("StepGuide");
    bubble.SetActive(false);
    step.rootNodeObj = pk::Ref<pk::SceneObject>(disc);
    step.guideRoot = pk::Ref<pk::SceneObject>(bubble);
    step.animator = pk::Ref<GameScene_Time::StepPulse>(pulse);
    // Built switched off; the step view holds it as its animator.
    pulse.SetEnabled(false);
    return step;
}

MButton& RoundButton(pk::SceneObject& parent, const char* name, pk::Vector2 position, float size, const char* icon) {
    pk::SceneObject& o = Element(parent, name, {0.5f, 0.5f}, position, {size, size});
    // Added directly and not through Picture, which would turn off the tap target that the button
    // needs.
    o.AddComponent<pk::Image>("Sprites/Hud/round", pk::Color::White());
    // The mark takes 60 percent of the button, so a button of 100 gets an icon of 60, raised by 4.
    pk::SceneObject& mark = Element(o, "Icon", {0.5f, 0.5f}, {0, 4}, {size * 0.6f, size * 0.6f});
    Picture(mark, icon, pk::Color::White());
    return o.AddComponent<MButton>();
}

// The top bar's buttons and the notice that no piece can act any more.
void BuildTopBarControls(GameScene_UI_Top::RootView& root, pk::SceneObject& ui) {
    // Both buttons sit in the bottom corners, beside the props, where no
    // board and no guidance bubble reaches.
    MButton& pause = RoundButton(ui, "PauseButton", {290, -kHalfHeight + 120}, 100, "Sprites/Hud/pause");
    // The notice is centred at -640 + 250 = -390 and ends at -436, just above the props, whose
    // tops are at -520 + 75 = -445.
    pk::SceneObject& dead = Element(ui, "DeadInfo", {0.5f, 0.5f}, {0, -kHalfHeight + 250}, {460, 92});
    // Sliced with borders of 30, so the corners keep their shape while the middle stretches to the
    // notice's width.
    Picture(dead, "Sprites/Hud/notice", pk::Color::White()).Sliced({30, 30, 30, 30});
    pk::SceneObject& text = Element(dead, "Text", {0.5f, 0.5f}, {0, 2}, {430, 80});
    Label(text, 30, pk::Color::White()).SetBy("NoPieceCanMove");
    dead.SetActive(false);
    MButton& restart = RoundButton(ui, "RestartButton", {-290, -kHalfHeight + 120}, 100, "Sprites/Hud/restart");
    // The restart button and the notice both start hidden; RootView gets a reference to each.
    restart.Owner().SetActive(false);
    root.pauseButton = pk::Ref<MButton>(pause);
    root._deadInfo = pk::Ref<pk::SceneObject>(dead);
    root._restartButton = pk::Ref<MButton>(restart);
}

// Builds one prop button with its locked and unlocked layers, and fills a view with references to
// the parts. Both layers are left active here, so the view has to choose between them before the
// player sees the prop.
GameScene_Prop::PropViewExtend& BuildProp(pk::SceneObject& ui, const char* name, PropID type, float x) {
    pk::SceneObject& o = Element(ui, name, {0.5f, 0.5f}, {x, -kHalfHeight + 120}, {150, 150});
    // A greyscale image, so the view can grey the disc through useImage. It keeps its tap target,
    // as the button below relies on it.
    auto& background = o.AddComponent<UIGrayscaleImage>();
    background.SetSprite("Sprites/Hud/round");
    pk::SceneObject& iconRoot = Element(o, "Icon", {0.5f, 0.5f}, {0, 6}, {100, 100});
    pk::SceneObject& iconImage = Element(iconRoot, "Image", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& icon = iconImage.AddComponent<UIGrayscaleImage>();
    // The sprite is picked by the number of the PropID, so renumbering that enum would change
    // which picture each prop shows.
    icon.SetSprite("Sprites/Props/Prop" + std::to_string(static_cast<int>(type)));
    icon.SetRaycastTarget(false);

    pk::SceneObject& mask = Element(o, "CoolingMask", {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto& maskImage = mask.AddComponent<pk::Image>("Sprites/Hud/round", pk::Color{0, 0, 0, 0.5f});
    // A radial fill lets the dark disc be uncovered like a clock face by changing the fill amount.
    maskImage.SetType(pk::Image::Type::Filled);
    maskImage.SetFillMethod(pk::Image::FillMethod::Radial360);
    maskImage.SetRaycastTarget(false);
    mask.SetActive(false);

    pk::SceneObject& locked = Element(o, "Lock", {0.5f, 0.5f}, {0, 0}, {150, 150});
    pk::SceneObject& padlock = Element(locked, "Padlock", {0.5f, 0.5f}, {44, 44}, {60, 60});
    Picture(padlock, "Sprites/Hud/padlock", pk::Color::White());
    pk::SceneObject& levelObj = Element(locked, "Level", {0.5f, 0.5f}, {0, -58}, {150, 44});
    Picture(levelObj, "Sprites/Hud/notice", pk::Color::White()).Sliced({20, 20, 20, 20});
    pk::SceneObject& levelText = Element(levelObj, "Text", {0.5f, 0.5f}, {0, 2}, {140, 40});
    MText& level = Label(levelText, 28, pk::Color::White());

    pk::SceneObject& unlocked = Element(o, "Unlocked", {0.5f, 0.5f}, {0, 0}, {150, 150});
    // The count background and the plus mark share the same spot and size, so showing both at once
    // would cover the number.
    pk::SceneObject& countBack = Element(unlocked, "CountBackground", {0.5f, 0.5f}, {50, 50}, {56, 56});
    Picture(countBack, "Sprites/Hud/count", pk::Color::White());
    pk::SceneObject& count = Element(unlocked, "Count", {0.5f, 0.5f}, {50, 53}, {56, 48});
    MText& number = Label(count, 30, pk::Color::White());
    pk::SceneObject& plus = Element(unlocked, "Add", {0.5f, 0.5f}, {50, 50}, {56, 56});
    Picture(plus, "Sprites/Hud/plus", pk::Color::White());
    pk::SceneObject& free = Element(unlocked, "Free", {0.5f, 0.5f}, {0, -60}, {110, 48});
    Picture(free, "Sprites/Hud/free", pk::Color::White());
    pk::SceneObject& freeText = Element(free, "Text", {0.5f, 0.5f}, {0, 3}, {100, 40});
    Label(freeText, 26, pk::Color{0.42f, 0.25f, 0.02f, 1}).SetBy("PropFree");

    auto& button = o.AddComponent<MButton>();
    auto& view = o.AddComponent<GameScene_Prop::PropViewExtend>();
    view.type = type;
    view.numberTex = pk::Ref<MText>(number);
    view.levelTex = pk::Ref<MText>(level);
    // Despite its name this is the button of the whole prop, not the plus mark, which takes no
    // taps.
    view.addButton = pk::Ref<MButton>(button);
    view.useImage = pk::Ref<UIGrayscaleImage>(background);
    view.lockNodeObj = pk::Ref<pk::SceneObject>(locked);
    view.unLockNodeObj = pk::Ref<pk::SceneObject>(unlocked);
    view.numberNodeObj = pk::Ref<pk::SceneObject>(count);
    view.AddBackground = pk::Ref<pk::SceneObject>(countBack);
    view.addNodeObj = pk::Ref<pk::SceneObject>(plus);
    view.freeNodeObj = pk::Ref<pk::SceneObject>(free);
    // The inner Image, not its Icon parent, so moving or scaling it leaves the parent in place as
    // the resting point.
    view.iconTran = pk::Ref<pk::SceneObject>(iconImage);
    view.propIcon = pk::Ref<UIGrayscaleImage>(icon);
    // Only Back greys out while there is nothing to undo.
    if (type == PropID::Back) view.coolingMaskImg = pk::Ref<pk::Image>(maskImage);
    return view;
}

// The overlay of hammer mode: a dimmed board with its hint, and a cancel mark.
void BuildHammerOverlay(pk::SceneObject& ui, pk::SceneObject& boardInput) {
    pk::SceneObject& overlay = Stretched(ui, "HammerActivation");
    pk::SceneObject& view = Stretched(overlay, "HammerView");
    pk::SceneObject& info = Stretched(view, "HammerInfo");
    // The dimming covers the screen but takes no taps, so a tap on a piece still reaches the board
    // input below it. With a tap target here the hammer could not hit anything.
    Picture(info, "Sprites/pixel", pk::Color{0.02f, 0.03f, 0.08f, 0.6f});
    pk::SceneObject& hint = Element(info, "Hint", {0.5f, 0.5f}, {0, -kHalfHeight + 300}, {560, 96});
    Picture(hint, "Sprites/Hud/notice", pk::Color::White()).Sliced({30, 30, 30, 30});
    pk::SceneObject& hintText = Element(hint, "Text", {0.5f, 0.5f}, {0, 2}, {530, 84});
    Label(hintText, 30, pk::Color::White()).SetBy("HammerHint");
    // Cancel hangs from the view and not from HammerInfo, so it does not vanish if the info alone
    // is hidden.
    pk::SceneObject& cancel = Element(view, "Cancel", {0.5f, 0.5f}, {300, -kHalfHeight + 300}, {84, 84});
    cancel.AddComponent<pk::Image>("Sprites/Panels/close", pk::Color::White());
    auto& cancelButton = cancel.AddComponent<MButton>();
    // Only the inner view is hidden. The overlay stays active, because it carries the
    // HammerActivation component that refers to the view.
    view.SetActive(false);
    auto& activation = overlay.AddComponent<GameScene_Prop::HammerActivation>();
    activation._hammerView = pk::Ref<pk::SceneObject>(view);
    activation._hammerInfo = pk::Ref<pk::SceneObject>(info);
    // The same object that receives the board's taps, which is why BuildUi passes its input in.
    activation._touchArea = pk::Ref<pk::SceneObject>(boardInput);
    // The click handler holds a reference that it checks at each click, so a click after the
    // overlay is gone does nothing.
    const pk::Ref<GameScene_Prop::HammerActivation> self(activation);
    cancelButton.AddClick(MButton::VoidDelegate(self, [self](MButton&) {
        if (auto* live = self.Get()) live->CancelActivation();
    }));
}

// Widgets of level kinds the game does not play; kept hidden.
void BuildSpareWidgets(pk::SceneObject& ui) {
    pk::SceneObject& health = Element(ui, "HealthView", {0.5f, 0.5f}, {0, kHalfHeight - 200}, {300, 60});
    auto& hearts = health.AddComponent<GameScene_UI_Top::HealthView>();
    for (int i = 0; i < 3; ++i) {
        // The hearts stand 80 apart around the centre: x is -80, 0 and 80.
        pk::SceneObject& heart = Element(health, ("Heart" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {-80.0f + 80 * i, 0}, {56, 56});
        auto& image = heart.AddComponent<UIGrayscaleImage>();
        image.SetSprite("Sprites/Hud/heart");
        image.SetRaycastTarget(false);
        hearts._healths.emplace_back(image);
    }
    // A child of ui and not of the health view, so hiding that view does not hide it. Its alpha of
    // 0 and missing tap target keep it from being seen or touched.
    pk::SceneObject& red = Stretched(ui, "RedScreen");
    hearts._redScreenAnimator = pk::Ref<pk::Image>(Picture(red, "Sprites/pixel", pk::Color{0.9f, 0.1f, 0.1f, 0}));
    health.SetActive(false);

    pk::SceneObject& waves = Element(ui, "RegenerateView", {0.5f, 0.5f}, {0, kHalfHeight - 200}, {400, 40});
    auto& regenerate = waves.AddComponent<GameScene_UI_Top::RegenerateView>();
    pk::SceneObject& bars = Element(waves, "Bars", {0.5f, 0.5f}, {0, 0}, {400, 40});
    // The spot is centred 10 to the left of the bars, whose left edge is at -200.
    pk::SceneObject& spot = Element(waves, "Spot", {0.5f, 0.5f}, {-210, 0}, {30, 30});
    Picture(spot, "Sprites/star", kGold);
    regenerate.rootNode = pk::Ref<pk::SceneObject>(bars);
    regenerate.spotObj = pk::Ref<pk::SceneObject>(spot);
    // Names the template that Register ties to BuildWaveBar; the two must use the same constant.
    regenerate.progressTemplate = std::string(GameSceneTemplates::WaveBarPath);
    waves.SetActive(false);

    pk::SceneObject& bullion = Element(ui, "BullionView", {0.5f, 0.5f}, {-250, kHalfHeight - 200}, {200, 60});
    auto& bullionView = bullion.AddComponent<GameScene_UI_Top::BullionView>();
    pk::SceneObject& value = Element(bullion, "Value", {0.5f, 0.5f}, {0, 0}, {200, 60});
    // The root node is the view's own object, so switching the root switches the whole widget.
    bullionView.rootNode = pk::Ref<pk::SceneObject>(bullion);
    bullionView.valueTex = pk::Ref<MText>(Label(value, 36, kGold));
    bullion.SetActive(false);
}

void BuildWaveBar(pk::SceneObject& bar) {
    // The template's root sets its own size, since no caller here places it with Element.
    pk::RectTransform::Of(bar).SetSizeDelta({90, 20});
    Picture(bar, "Sprites/pixel", pk::Color{1, 1, 1, 0.25f});
    pk::SceneObject& fill = Stretched(bar, "Fill");
    // The fill covers the whole bar, and the Filled type lets a part of it be shown without
    // resizing the object.
    Picture(fill, "Sprites/pixel", kGold).SetType(pk::Image::Type::Filled);
}

void BuildUi(pk::SceneObject& ui) {
    // The root is stretched over its parent, so offsets taken from the centre of ui count from the
    // centre of the canvas.
    auto& rect = pk::RectTransform::Of(ui);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    ui.AddComponent<pk::CanvasGroup>();

    // First, so every widget above takes its own taps.
    pk::SceneObject& input = Stretched(ui, "BoardInput");
    // Invisible, but added directly so it keeps its tap target; it is there to catch touches for
    // GameTouchInput.
    input.AddComponent<pk::Image>("", pk::Color::Clear());
    input.AddComponent<Ornix::GamePlay::GameTouchInput>();

    // Centred at 640 - 85 = 555 with a height of 170, the bar reaches from 470 up to the canvas
    // edge at 640.
    pk::SceneObject& bar = Element(ui, "TopBar", {0.5f, 0.5f}, {0, kHalfHeight - 85}, {720, 170});
    Picture(bar, "Sprites/pixel", kBar);
    pk::SceneObject& level = Element(bar, "LevelLabel", {0.5f, 0.5f}, {0, 0}, {300, 80});
    auto& root = bar.AddComponent<GameScene_UI_Top::RootView>();
    root.lvTex = pk::Ref<MText>(Label(level, 52, pk::Color::White()));

    // Made after the bar, so stars flying to the counter pass over it and not behind it.
    pk::SceneObject& flyLayer = Stretched(ui, "FlyingStars");
    auto& star = BuildStars(bar, flyLayer);
    auto& step = BuildSteps(bar, ui);
    // Build gives the widget its place first; this line then overrides it, with y at 640 - 205 =
    // 435, below the bar.
    pk::RectTransform::Of(UserLevelInfo::Build(ui).Owner()).SetAnchoredPosition({-175, kHalfHeight - 205});
    SpecialRewardItem::Build(ui);
    BuildTopBarControls(root, ui);
    auto& hammer = BuildProp(ui, "HammerProp", PropID::Hammer, -110);
    auto& back = BuildProp(ui, "BackProp", PropID::Back, 110);
    BuildSpareWidgets(ui);
    // The last widget to be built, so its dimming lies over everything else and its cancel mark is
    // on top.
    BuildHammerOverlay(ui, input);

    // Sits on the root of the UI part, where GameManager::Start finds it by searching the current
    // scene's children. Without it the manager logs an error and runs with no counters.
    auto& view = ui.AddComponent<GameScene_Main::GameView>();
    view.hammerView = pk::Ref<GameScene_Prop::PropViewExtend>(hammer);
    view.backView = pk::Ref<GameScene_Prop::PropViewExtend>(back);
    view.rootView = pk::Ref<GameScene_UI_Top::RootView>(root);
    view.stepView = pk::Ref<GameScene_Time::StepView>(step);
    view.starView = pk::Ref<GameScene_Star::StarView>(star);
}

void Build3D(pk::SceneObject& part) {
    pk::Engine& engine = part.GetEngine();
    pk::SceneObject& cameraObject = engine.CreateObject("Main Camera", &part);
    // Ten units in front of the board, which stays at z 0. The camera is orthographic, so this
    // distance does not change the size of the pieces.
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<pk::Camera>();
    camera.SetOrthographicSize(GameSceneTemplates::CameraSize);
    camera.SetBackgroundColor(kBackground);

    pk::SceneObject& boardRoot = engine.CreateObject("BoardRoot", &part);
    // BoardDrop is negated, so a larger value moves the board further down.
    boardRoot.GetTransform().SetLocalPosition({0, -GameSceneTemplates::BoardDrop, 0});

    pk::SceneObject& managerObject = engine.CreateObject("GameManager", &part);
    Ornix::GamePlay::LevelScaleSize::Settings settings;
    settings._minScale = {GameSceneTemplates::MaxBoardScale, GameSceneTemplates::MaxBoardScale};
    auto& scale = managerObject.AddComponent<Ornix::GamePlay::LevelScaleSize>(settings);
    auto& manager = managerObject.AddComponent<GameScene_Main::GameManager>();
    // Root and scale are handed over before the manager starts, because its first _Init already
    // uses them. Without a root the board would play undrawn, and without a scale it would not be
    // fitted.
    manager.SetRoot(boardRoot);
    manager.SetLevelScaleSize(scale);
    Ornix::GamePlay::DestroyHit::Build(part);
    LevelTutorials::Build(part);
}

void BuildFlyStar(pk::SceneObject& star) {
    // Smaller than the counter's icon: 48 against 64.
    pk::RectTransform::Of(star).SetSizeDelta({48, 48});
    Picture(star, "Sprites/star", kGold);
}

} // namespace

// Only ties names to builders; nothing is created until a template is asked for by its name. This
// has to run before the game scene is loaded, and before the star or wave views ask for their
// templates.
void GameSceneTemplates::Register(pk::TemplateRegistry& templates) {
    templates.Register(std::string(SceneShells::GameScene), BuildUi);
    templates.Register(std::string(SceneShells::GameScene3D), Build3D);
    templates.Register(std::string(FlyStarPath), BuildFlyStar);
    templates.Register(std::string(WaveBarPath), BuildWaveBar);
    // The dialogs and pieces register their own templates, so their names and layouts stay with
    // their classes.
    Scenes::GameScene::Pause::PauseDialog::RegisterTemplate(templates);
    Scenes::GameScene::Failure::FailureDialog::RegisterTemplate(templates);
    GameScene_Prop::GamePropNotEnoughDialog::RegisterTemplate(templates);
    ChallengeLevelDescription::RegisterTemplate(templates);
    ChallengeLevelMakeSureBox::RegisterTemplate(templates);
    Ornix::GamePlay::PieceTemplates::Register(templates);
    RegisterGuidanceTemplates(templates);
    UserLevelUpDialog::RegisterTemplate(templates);
    SpecialBlockRewardDialog::RegisterTemplate(templates);
    // BuildUi places the item itself through Build; this call adds the templates that belong to
    // it.
    SpecialRewardItem::RegisterTemplates(templates);
}
