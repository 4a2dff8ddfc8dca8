/*
 * Shows the player's level bar and keeps it in step with the stored level and score. Refresh reads
 * both from the bag, caches the level's row and sets the fill at once. A removed piece instead
 * animates the fill toward the coming score and only then hands that score to UserLevelMgr. Both
 * paths stop the running tween first, so one tween at most drives the image. Build puts the scene
 * objects together and gives the component its references.
 */
#include "game/gameplay/progress/UserLevelInfo.h"

#include "game/core/config/userLevel_const.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/progress/UserLevelMgr.h"
#include "game/gameplay/progress/UserLevelUpdateEvent.h"
#include "game/player/DB.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace {

// A missing row or a need of zero or less gives a full bar, which also avoids dividing by zero.
// Otherwise 30 points of a need of 120 give 0.25. The result is not clamped here, so a score past
// the need gives more than 1.
float Share(std::int32_t score, const std::optional<cfgUserLevel>& row) {
    if (!row || row->needScore <= 0) return 1;
    return static_cast<float>(score) / static_cast<float>(row->needScore);
}

} // namespace

void UserLevelInfo::Awake() {
    // With stage 0 the component removes itself before it subscribes, so no event reaches it.
    if (userLevel_const::FunctionStage == 0) {
        Owner().GetEngine().Destroy(*this);
        return;
    }
    _eventSubscriber.Subscribe<Ornix::GamePlay::NodeRemovedEvent>([this](const auto&) { OnNodeRemoved(); });
    _eventSubscriber.Subscribe<Scenes::GameScene::UserLevelUpdateEvent>([this](const auto&) { Refresh(); });
}

void UserLevelInfo::Start() { Refresh(); }

void UserLevelInfo::Refresh() {
    if (!DB::Bag) return;
    const std::int32_t level = DB::Bag->UserLevel();
    if (MText* t = _textLevelStart.Get()) t->SetText(std::to_string(level));
    if (MText* t = _textLevelEnd.Get()) t->SetText(std::to_string(level + 1));
    _currentUserLevelConfig = UserLevelMgr::I().GetUserLevelConfig();
    // A tween left running would write its own values over the fill set next.
    KillTween();
    if (pk::Image* fill = _imageProgress.Get()) fill->SetFillAmount(Share(DB::Bag->UserLevelScore(), _currentUserLevelConfig));
}

float UserLevelInfo::Fill() const {
    const pk::Image* fill = _imageProgress.Get();
    return fill ? fill->FillAmount() : 0;
}

void UserLevelInfo::OnNodeRemoved() {
    if (!DB::Bag || !UserLevelMgr::I().HasLevel()) return;
    // The bag does not hold the new points yet, so they are added by hand. With 40 stored, a need
    // of 100 and a NormalScore of, say, 10, the tween ends at 0.5.
    const float end = Share(userLevel_const::NormalScore + DB::Bag->UserLevelScore(), _currentUserLevelConfig);
    KillTween();
    if (pk::Image* fill = _imageProgress.Get(); fill && pk::TweenManager::HasCurrent()) {
        // The tween's getter and setter hold a reference they test on every call, so an image
        // destroyed midway is skipped.
        const pk::Ref<pk::Image> ref(fill);
        _fillTween = pk::TweenManager::Current()
                         .To([ref] { return ref ? ref->FillAmount() : 0.0f; },
                             [ref](float v) {
                                 if (ref) ref->SetFillAmount(v);
                             },
                             end, FillSeconds)
                         .SetTarget(*fill);
    }
    // The level-up refreshes the bar, which stops this tween at the new score.
    UserLevelMgr::I().AddUserLevelScore(userLevel_const::NormalScore, _currentUserLevelConfig);
}

void UserLevelInfo::KillTween() {
    if (_fillTween.IsActive()) _fillTween.Kill();
    _fillTween = {};
}

void UserLevelInfo::OnDestroy() {
    KillTween();
    _eventSubscriber.Dispose();
}

UserLevelInfo& UserLevelInfo::Build(pk::SceneObject& parent, std::string_view name) {
    using namespace DialogParts;
    pk::SceneObject& bar = Element(parent, std::string(name).c_str(), {0, 0}, {340, 56});
    pk::SceneObject& back = Element(bar, "Back", {0, 0}, {250, 28});
    back.AddComponent<pk::Image>("Sprites/UserLevel/bar", pk::Color{0.3f, 0.26f, 0.45f, 1}).SetRaycastTarget(false);
    pk::SceneObject& fillObj = Element(bar, "Fill", {0, 0}, {242, 20});
    auto& fill = fillObj.AddComponent<pk::Image>("Sprites/UserLevel/bar", pk::Color{0.98f, 0.78f, 0.25f, 1});
    fill.SetRaycastTarget(false);
    fill.SetType(pk::Image::Type::Filled);
    fill.SetFillMethod(pk::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    fill.SetFillAmount(0);
    // Both badges share this recipe and differ only in name and x; the returned label is what
    // Refresh later writes the level into.
    auto badge = [&](const char* objName, float x) -> MText& {
        pk::SceneObject& o = Element(bar, objName, {x, 0}, {56, 56});
        o.AddComponent<pk::Image>("Sprites/UserLevel/round", pk::Color{0.42f, 0.37f, 0.71f, 1}).SetRaycastTarget(false);
        MText& label = Label(o, "Text", {0, 0}, {56, 56}, 26);
        label.SetColor(pk::Color{1, 1, 1, 1});
        return label;
    };
    MText& start = badge("LevelStart", -142);
    MText& endLabel = badge("LevelEnd", 142);
    auto& info = bar.AddComponent<UserLevelInfo>();
    info._imageProgress = pk::Ref<pk::Image>(fill);
    info._textLevelStart = pk::Ref<MText>(start);
    info._textLevelEnd = pk::Ref<MText>(endLabel);
    return info;
}
