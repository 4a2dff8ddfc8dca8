/*
 * Guides the player in two ways: a pulsing arrow during the hint stage, and a bobbing hand that
 * points at a piece. Game status, board and hint events drive both. The hand follows the first
 * arrow on the first level and marks a newly made special piece elsewhere, where two flags track
 * how far that guide has got. Timers and tweens outlast the call that starts them, so each is
 * remembered and cancelled before it could act on a stale state.
 */
#include "game/gameplay/guidance/LevelTutorials.h"

#include "game/core/config/base_const.h"
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/gameplay/guidance/HintStageChangeEvent.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "game/player/DB.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

using GameScene_Main::GameManager;
using GameScene_Main::GameStatus;
using Tolvane::Time::TimeManager;
namespace gp = Ornix::GamePlay;

namespace {

// A result that is not null also has a scene object, so callers can use SceneObject() without
// testing it again.
gp::NodeViewBase* ViewOf(const gp::NodeBase& node) {
    const GameManager* manager = GameManager::I();
    const gp::LevelView* view = manager ? manager->GetLevelView() : nullptr;
    gp::NodeViewBase* nodeView = view ? view->FindView(&node) : nullptr;
    return nodeView && nodeView->SceneObject() ? nodeView : nullptr;
}

gp::Level* RunningLevel() {
    const GameManager* manager = GameManager::I();
    return manager ? manager->GetLevel() : nullptr;
}

GameStatus Status() {
    const GameManager* manager = GameManager::I();
    return manager ? manager->Status() : GameStatus::None;
}

} // namespace

IArrowTipAnimation::~IArrowTipAnimation() = default;

void IArrowTipAnimation::PlayChangeTipAnimationStage(gp::NodeViewBase& view, bool isOn) {
    // Ends the previous pulse first, so only one arrow pulses and the old one returns to its
    // normal scale. This happens even when isOn is false.
    Stop();
    pk::SceneObject* object = view.SceneObject();
    if (!isOn || !object || !pk::TweenManager::HasCurrent()) return;
    // Subscribes on first use and only once. The handler reacts to the end of the stage alone; the
    // start comes from LevelTutorials::OnHintStage, which picks the arrow.
    if (!_subscribed) {
        _subscribed = true;
        _stage.Subscribe<HintStageChangeEvent>([this](const HintStageChangeEvent& e) {
            if (!e.IsHintStage()) Stop();
        });
    }
    _pulsed = pk::Ref<pk::SceneObject>(*object);
    const pk::Ref<pk::SceneObject> target = _pulsed;
    // Getter and setter test the ref because the arrow can be destroyed while the tween runs. The
    // scale swings to 1.15 and back, 0.35 seconds each way, and loops without end until Stop kills
    // it.
    _pulse = pk::TweenManager::Current()
                 .To([target] { return target ? target->GetTransform().LocalScale().x : 1.0f; },
                     [target](float s) {
                         if (target) target->GetTransform().SetLocalScale({s, s, 1});
                     },
                     1.15f, 0.35f)
                 .SetLoops(-1, pk::LoopType::Yoyo)
                 .SetEase(pk::Ease::InOutSine)
                 .SetTarget(*object);
}

void IArrowTipAnimation::Stop() {
    if (_pulse.IsActive()) _pulse.Kill();
    _pulse = {};
    // Killing the tween leaves the scale wherever the swing had got to, so it is put back to 1,
    // which is taken as the resting scale of an arrow.
    if (pk::SceneObject* object = _pulsed.Get()) object->GetTransform().SetLocalScale({1, 1, 1});
    _pulsed = {};
}

LevelTutorials& LevelTutorials::Build(pk::SceneObject& parent) {
    pk::Engine& engine = parent.GetEngine();
    pk::SceneObject& hand = engine.CreateObject("Hand", &parent);
    // The fingertip is the hand's origin; the picture hangs below it.
    pk::SceneObject& picture = engine.CreateObject("Picture", &hand);
    picture.GetTransform().SetLocalPosition({0.05f, -0.62f, 0});
    auto& sprite = picture.AddComponent<pk::SpriteRenderer>("Sprites/Guide/hand");
    sprite.SetSize({1.0f, 1.25f});
    sprite.SetSortingOrder(HandSortingOrder);
    hand.SetActive(false);
    // The component lives on a sibling of the hand, not on the hand itself, so hiding the hand
    // does not deactivate the object that listens for events.
    pk::SceneObject& owner = engine.CreateObject("LevelTutorials", &parent);
    auto& tutorials = owner.AddComponent<LevelTutorials>();
    tutorials._hand = pk::Ref<pk::SceneObject>(hand);
    tutorials._animator = pk::Ref<pk::SceneObject>(picture);
    return tutorials;
}

void LevelTutorials::Awake() {
    _statusToken = EventMgr::On(GameManager::StatusChangeKey, [this](GameStatus status) { OnStatusChange(status); });
    _eventSubscriber.Subscribe<gp::SpecialNodeSpawnEvent>([this](const gp::SpecialNodeSpawnEvent& e) { OnSpecialSpawn(e.Node()); });
    _eventSubscriber.Subscribe<gp::SpecialNodeClickedEvent>([this](const auto&) { OnSpecialClicked(); });
    _eventSubscriber.Subscribe<gp::NodeRemovedEvent>([this](const auto&) { OnNodeRemoved(); });
    _eventSubscriber.Subscribe<gp::NodeMovedEvent>([this](const auto&) { OnNodeMoved(); });
    _eventSubscriber.Subscribe<HintStageChangeEvent>([this](const HintStageChangeEvent& e) { OnHintStage(e.IsHintStage()); });
    // Needs nothing from this object: activating the hammer just ends the hint and resets its tap
    // count.
    _eventSubscriber.Subscribe<gp::HammerActivateChangeEvent>([](const gp::HammerActivateChangeEvent& e) {
        if (e.HammerActivation()) HintManager::I().ClearAll();
    });
}

void LevelTutorials::OnDestroy() {
    // The timer's callback uses this object, so it must be cancelled before the object goes.
    CancelHideTimer();
    if (_bob.IsActive()) _bob.Kill();
    EventMgr::Off(GameManager::StatusChangeKey, _statusToken);
    _eventSubscriber.Dispose();
}

bool LevelTutorials::OnFirstLevel() { return DB::User && DB::User->MaxLv() == 1; }

bool LevelTutorials::IsHandShown() const {
    const pk::SceneObject* hand = _hand.Get();
    return hand && hand->ActiveSelf();
}

void LevelTutorials::OnStatusChange(GameStatus status) {
    if (pk::SceneObject* hand = _hand.Get()) {
        const GameManager* manager = GameManager::I();
        const gp::LevelScaleSize* scale = manager ? manager->LevelScaleSize() : nullptr;
        // A missing or non-positive level scale falls back to 1; with a scale of 0.8 the hand is
        // drawn at 0.8 as well. It is refreshed on each status change.
        const float s = scale && scale->Scale() > 0 ? scale->Scale() : 1.0f;
        hand->GetTransform().SetLocalScale({s, s, 1});
    }
    switch (status) {
    case GameStatus::Waiting:
    case GameStatus::Failure:
        HintManager::I().ClearAll();
        break;
    case GameStatus::Playing:
        if (OnFirstLevel()) ShowHandOnFirstArrow();
        break;
    case GameStatus::Victory:
        _count = 0;
        HideHand();
        break;
    case GameStatus::None:
        break;
    }
}

// Pulses the first arrow in node order that can move and has a view. An end event is ignored here
// because the tip animation listens for it itself.
void LevelTutorials::OnHintStage(bool isOn) {
    gp::Level* level = RunningLevel();
    if (!isOn || !level) return;
    for (gp::NodeBase* node : level->Nodes()) {
        if (node->Type() != gp::NodeType::Arrow || !level->IsNodeMovable(*node)) continue;
        if (gp::NodeViewBase* view = ViewOf(*node)) {
            IArrowTipAnimation::Current().PlayChangeTipAnimationStage(*view, true);
            return;
        }
    }
}

void LevelTutorials::OnSpecialSpawn(gp::ArrowNode* node) {
    if (!node) return;
    _isInSpecialGuide = true;
    _isSpawnTime = true;
    // A hide still pending from an earlier guide would otherwise take the hand away from the new
    // piece.
    CancelHideTimer();
    ShowHandAt(*node);
}

// The special piece is made during the removal of the piece that earned it,
// so that removal only ends the spawn time; the next one ends the guide.
void LevelTutorials::OnNodeRemoved() {
    gp::Level* level = RunningLevel();
    // A hidden hand means no guide to advance, and an empty board leaves nothing to point at.
    if (!IsHandShown() || !level || level->Nodes().empty()) return;
    if (_isInSpecialGuide) {
        if (_isSpawnTime) {
            _isSpawnTime = false;
            return;
        }
        EndSpecialGuide(true);
        return;
    }
    // On the first level each removal moves the hand on to the arrow that now comes first.
    if (OnFirstLevel()) ShowHandOnFirstArrow();
}

// A second way out of the special guide, valid only on the level for LevelIdForJelly: a move ends
// it without regard to the spawn flag.
void LevelTutorials::OnNodeMoved() {
    if (Status() != GameStatus::Playing || !IsHandShown() || !_isInSpecialGuide) return;
    if (!DB::User || DB::User->NewLv() != base_const::LevelIdForJelly) return;
    EndSpecialGuide(true);
}

void LevelTutorials::OnSpecialClicked() {
    if (_isInSpecialGuide) {
        EndSpecialGuide(false);
        return;
    }
    // Covers the hand that lingers after a guide ended with a delay: the click hides it at once
    // and drops the timer.
    if (IsHandShown()) {
        CancelHideTimer();
        HideHand();
    }
}

// The flags are cleared straight away even when the hand stays visible for HideDelay, so later
// removals no longer count as part of the guide.
void LevelTutorials::EndSpecialGuide(bool later) {
    _isInSpecialGuide = false;
    _isSpawnTime = false;
    if (later)
        HideHandLater();
    else
        HideHand();
}

void LevelTutorials::ShowHandOnFirstArrow() {
    gp::Level* level = RunningLevel();
    if (!level) return;
    for (gp::NodeBase* node : level->Nodes()) {
        if (node->Type() == gp::NodeType::Arrow && ViewOf(*node)) {
            ShowHandAt(*node);
            return;
        }
    }
    // Reached when no arrow has a view, so the hand does not stay where the last one was.
    HideHand();
}

void LevelTutorials::ShowHandAt(const gp::NodeBase& node) {
    pk::SceneObject* hand = _hand.Get();
    gp::NodeViewBase* view = ViewOf(node);
    // Without a hand or a view the call changes nothing, and a hand already shown stays where it
    // is.
    if (!hand || !view) return;
    // A plain pointer that owns nothing; HideHand resets it.
    _target = &node;
    hand->GetTransform().SetPosition(view->SceneObject()->GetTransform().Position());
    hand->SetActive(true);
    pk::SceneObject* picture = _animator.Get();
    // A running bob is kept, since it moves the picture inside the hand and follows it to the new
    // spot. Starting another would take a height from mid-swing as the resting one.
    if (!picture || _bob.IsActive() || !pk::TweenManager::HasCurrent()) return;
    const pk::Ref<pk::SceneObject> bobbed(*picture);
    const float rest = picture->GetTransform().LocalPosition().y;
    _bob = pk::TweenManager::Current()
               .To([bobbed] { return bobbed ? bobbed->GetTransform().LocalPosition().y : 0.0f; },
                   [bobbed](float y) {
                       if (!bobbed) return;
                       // Reads the position afresh each step so that only y changes and x and z
                       // are kept.
                       pk::Vector3 p = bobbed->GetTransform().LocalPosition();
                       p.y = y;
                       bobbed->GetTransform().SetLocalPosition(p);
                   },
                   rest - BobDistance, BobSeconds)
               .SetLoops(-1, pk::LoopType::Yoyo)
               .SetEase(pk::Ease::InOutSine)
               .SetTarget(*picture);
}

// Leaves the bob tween alone, so the next ShowHandAt can find it still active and reuse it.
void LevelTutorials::HideHand() {
    _target = nullptr;
    if (pk::SceneObject* hand = _hand.Get()) hand->SetActive(false);
}

void LevelTutorials::HideHandLater() {
    // Restarts the delay, so after several calls only the last one hides the hand.
    CancelHideTimer();
    _timeLeft = TimeManager::SetupInvoke(HideDelay, pk::Ref<pk::EngineObject>(*this), [this] {
        _timeLeft = 0;
        HideHand();
    });
}

void LevelTutorials::CancelHideTimer() {
    if (_timeLeft == 0) return;
    TimeManager::CancelInvoke(_timeLeft);
    _timeLeft = 0;
}
