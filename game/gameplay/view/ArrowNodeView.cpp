/*
 * Draws one arrow piece and turns the board's events about it into slides, hits, destruction and
 * undo animations. CreateArrowObject builds the scene object, both on loading and again when the
 * skin changes, and Subscribe connects the handlers. Movement runs in _move, destruction in
 * _scaleAnimation, and the delayed hide after a skin's own exit in the timer _destroyTimeLeft.
 * While _moving is set, a destruction is only noted in _willDestroy and starts when the slide
 * ends. An undo first passes through RestoreLook, which cancels all of these so that no old
 * callback acts on the restored piece.
 */
#include "game/gameplay/view/ArrowNodeView.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/guidance/HintStageChangeEvent.h"
#include "game/gameplay/hud/StarControl.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/gameplay/view/ArrowSkinBase.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceSkinSource.h"
#include "game/gameplay/view/PieceTemplates.h"
#include "game/gameplay/view/PieceViewEvents.h"
#include "game/meta/skins/SkinEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace Ornix::GamePlay {

using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

ArrowNodeView::ArrowNodeView(ArrowNode& node, LevelView& levelView) : NodeViewBase(levelView) { _node = &node; }

ArrowNodeView::~ArrowNodeView() {
    // The callbacks of both animations capture this view, so neither may outlive it.
    _move.Kill(false);
    _scaleAnimation.Kill(false);
}

// The type test makes the downcast valid; a missing node or one of another type gives null.
ArrowNode* ArrowNodeView::Node() const { return _node && _node->Type() == NodeType::Arrow ? static_cast<ArrowNode*>(_node) : nullptr; }

void ArrowNodeView::LoadView(bool isCustomColor) {
    NodeViewBase::LoadView(isCustomColor);
    _isCustomColor = isCustomColor;
    CreateArrowObject(false);
    Subscribe();
}

// Events arrive for every piece on the board, so the piece handlers filter with Mine. The hint
// stage and skin handlers have no such filter because they concern all arrows at once.
void ArrowNodeView::Subscribe() {
    auto& s = *_eventSubscriber;
    s.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent& e) {
        if (Mine(e.Node())) OnNodeMovedOut();
    });
    s.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent& e) {
        if (Mine(e.Node())) OnNodeMoved();
    });
    s.Subscribe<NodeHammeredEvent>([this](const NodeHammeredEvent& e) {
        if (Mine(e.Node())) DoDestroyAnimation();
    });
    s.Subscribe<NodeMoveBlockedEvent>([this](const NodeMoveBlockedEvent& e) {
        if (!Mine(e.Node())) return;
        HitPieceAhead(e.Direction());
        DoBlockedShakeAnimation(e.Direction());
    });
    s.Subscribe<NodeRestoredEvent>([this](const NodeRestoredEvent& e) {
        if (Mine(e.Node())) OnNodeRestored(e.WasDestroyed(), e.OriginIndex());
    });
    s.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) {
        if (Mine(e.Node())) OnNodeWillDestroy();
    });
    s.Subscribe<NodeDoRotateAnimationEvent>([this](const NodeDoRotateAnimationEvent& e) {
        if (Mine(e.Node())) OnNodeUpdateIndex();
    });
    s.Subscribe<NodeDestroyOnRotateEvent>([this](const NodeDestroyOnRotateEvent& e) {
        if (Mine(e.Node())) OnNodeWillDestroy();
    });
    s.Subscribe<NodeRestoredDestroyEvent>([this](const NodeRestoredDestroyEvent& e) {
        if (Mine(e.Node())) OnNodeRestoredDestroy();
    });
    s.Subscribe<HintStageChangeEvent>([this](const HintStageChangeEvent& e) {
        // Only the end of the hint stage matters here: it stops the tip animation.
        if (!e.IsHintStage()) PlayChangeTipAnimationStage(false);
    });
    s.Subscribe<RefreshSkinInfoEvent>([this](const RefreshSkinInfoEvent&) { OnRefreshSkinInfo(); });
    s.Subscribe<NodeTouchEvent>([this](const NodeTouchEvent& e) {
        if (!Mine(e.Node())) return;
        if (ArrowSkinBase* skin = _arrowSkin) skin->PlayClickAnimator(e.IsDown());
    });
}

// On a respawn the object replaces one destroyed by a skin change, so its visibility, position,
// key and special look are carried over as well. If there is no root, arrow or template, nothing
// is created and the later handlers find no object.
void ArrowNodeView::CreateArrowObject(bool isRespawn) {
    pk::SceneObject* root = _levelView.Root();
    ArrowNode* arrow = Node();
    if (!root || !arrow) return;
    const PieceSkin skin = CurrentPieceSkin();
    pk::SceneObject* object = skin.templatePath.empty() ? nullptr : root->GetEngine().Instantiate(skin.templatePath, root);
    if (!object) {
        pk::Log::Error("arrow view: no skin template \"" + skin.templatePath + "\"; the piece is not drawn");
        return;
    }
    const Vector2Int cell = arrow->Index();
    object->SetName("(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
    _sceneObject = pk::Ref<pk::SceneObject>(*object);
    _arrowSkin = object->GetComponent<ArrowSkinBase>();
    if (_arrowSkin) {
        _arrowSkin->Init(_levelView, *arrow, _isCustomColor);
        _arrowSkin->SetBackground(false);
    } else {
        // Without a skin component there is no Init to do the set-up, so the object is put on its
        // cell here.
        object->GetTransform().SetLocalPosition(_levelView.GetNodePositionLocal(cell));
    }
    if (isRespawn) {
        // Done after Init so that the saved state wins: a piece that was already hidden stays
        // hidden under the new skin, and one caught between cells reappears where it was.
        object->SetActive(_activeCache);
        object->GetTransform().SetLocalPosition(_lastPosition);
    }
    // The tip animation starts switched off and runs only after PlayChangeTipAnimationStage(true).
    if (auto* tip = object->GetComponent<TipAnimator>()) tip->SetEnabled(false);
    if (isRespawn) {
        // The piece's key mark outlives a collected key: ask the chest room.
        IChestRoomKeys::Current().CheckHasKey(*this);
        if (arrow->IsSpecial() && _arrowSkin) _arrowSkin->BeSpecialNode();
    }
}

void ArrowNodeView::OnRefreshSkinInfo() {
    pk::SceneObject* object = _sceneObject.Get();
    if (!object) return;
    // Both values must be read before the object is destroyed; CreateArrowObject(true) applies
    // them to its successor.
    _activeCache = object->ActiveSelf();
    _lastPosition = object->GetTransform().LocalPosition();
    // The key and the lock overlay are children of the object: they go with
    // it and are made again on the new one.
    _move.Kill(false);
    _scaleAnimation.Kill(false);
    _blockedShakeAnimation.Kill(false);
    // Dropped without a NodeCollectKeyEvent, because a skin change does not collect the key.
    _key = nullptr;
    pk::Destroy(*object);
    _sceneObject = nullptr;
    _arrowSkin = nullptr;
    CreateArrowObject(true);
    if (_node->Blocked()) CreateLockOverlay();
}

void ArrowNodeView::OnNodeMoved() {
    if (_arrowSkin) _arrowSkin->ChangeTrailRendererActive(true);
    // Stays set until the slide completes, so a destruction announced in the meantime waits
    // instead of playing halfway between two cells.
    _moving = true;
    MoveTo(_levelView.GetNodePositionLocal(_node->Index()), SlideDuration, pk::Ease::InSine);
    _move.OnComplete([this] {
        _moving = false;
        if (_arrowSkin) _arrowSkin->ChangeTrailRendererActive(false);
        // A destruction that arrived during the slide takes over here, so the piece neither hits
        // nor shakes its neighbour.
        if (_willDestroy) {
            DoDestroyAnimation();
            return;
        }
        const Direction direction = Node()->Direction();
        HitPieceAhead(direction);
        if (NodeViewBase* ahead = GetSiblingNodeView(direction)) ahead->DoBlockedShakeAnimation(direction);
        PlayChangeTipAnimationStage(false);
    });
}

void ArrowNodeView::HitPieceAhead(Direction direction) {
    NodeViewBase* ahead = GetSiblingNodeView(direction);
    if (!ahead) return;
    // A locked neighbour takes the hit on its lock overlay, not on its skin; without an overlay
    // nothing is played.
    if (ahead->Node().Blocked()) {
        if (Block* lock = ahead->LockOverlay())
            lock->PlayHitAnimator(direction, _levelView.GetNodePositionLocal(ahead->Node().Index()));
        return;
    }
    if (ArrowSkinBase* skin = ahead->ArrowSkin()) skin->PlayHitAnimator(direction);
}

void ArrowNodeView::GiveUpKey() {
    pk::SceneObject* key = _key.Get();
    if (!key) return;
    // Cleared before the event goes out, which makes the hand-over happen once: a later
    // destruction finds no key to announce, and UnloadView does not destroy one that now belongs
    // to its collector's animation.
    _key = nullptr;
    EventDispatcher::DispatchEvent(*this, Witness<NodeCollectKeyEvent>::_, key);
}

void ArrowNodeView::OnNodeMovedOut() {
    GiveUpKey();
    if (_arrowSkin) _arrowSkin->ChangeTrailRendererActive(true);
    pk::Transform* transform = Transform();
    if (!transform) return;
    // Without an exit animation in the skin, the piece slides out in its own direction. For a unit
    // vector of (0, 1) the target is FlyOutDistance higher in y with x unchanged.
    if (!_arrowSkin || !_arrowSkin->HasMoveOutAnimator()) {
        const Vector2Int unit = DirectionUtility::GetVector(Node()->Direction());
        const pk::Vector3 to = transform->LocalPosition() +
                               pk::Vector3{FlyOutDistance * static_cast<float>(unit.x), FlyOutDistance * static_cast<float>(unit.y), 0};
        MoveTo(to, FlyOutDuration, pk::Ease::InSine);
        _move.OnComplete([this] {
            Hide();
            PlayChangeTipAnimationStage(false);
        });
        return;
    }
    _arrowSkin->PlayMoveOutAnimator();
    // Zero means no timer is pending. An earlier one is cancelled so that it cannot hide the piece
    // ahead of time.
    if (_destroyTimeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_destroyTimeLeft);
    _destroyTimeLeft = Tolvane::Time::TimeManager::SetupInvoke(MoveOutHideSeconds, [this] {
        // Reset first, since the timer has fired and its id must not be cancelled later.
        _destroyTimeLeft = 0;
        Hide();
        PlayChangeTipAnimationStage(false);
    });
}

void ArrowNodeView::DoDestroyAnimation() {
    GiveUpKey();
    // Kept in a field because it is needed after the skin has been hidden, by the closing event
    // below or by UnloadView if the board goes first.
    if (_arrowSkin) _color = _arrowSkin->EffectColor();
    _scaleAnimation.Kill(false);
    pk::TweenManager& tweens = pk::TweenManager::Current();
    _scaleAnimation = tweens.NewSequence();
    _scaleAnimation.InsertCallback(DestroyEffectAt, [this] {
        if (_arrowSkin) {
            _arrowSkin->PlayDestroyAnimator();
            _arrowSkin->HideSkeletonAnimation();
        }
    });
    // The empty callback stretches the sequence to DestroyDuration. With the effect at 0.1 s and a
    // duration of 0.4 s, for example, completion comes at 0.4 s, not at 0.1 s.
    _scaleAnimation.InsertCallback(DestroyDuration, [] {});
    _scaleAnimation.SetEase(pk::Ease::InCubic);
    _scaleAnimation.OnComplete([this] {
        // The piece is hidden before listeners hear of its destruction, so whatever they show does
        // not overlap it.
        Hide();
        EventDispatcher::DispatchEvent(*this, Witness<NodeDestroyEvent>::_, static_cast<NodeViewBase*>(this), _color);
    });
    PlayChangeTipAnimationStage(false);
}

// Serves both an ordinary destruction and one caused by a wheel turn.
void ArrowNodeView::OnNodeWillDestroy() {
    if (_moving) {
        _willDestroy = true;
        return;
    }
    DoDestroyAnimation();
}

// A wheel carries the piece at an even pace. Unlike OnNodeMoved, landing does not hit the piece
// ahead, since the arrow did not travel there by itself.
void ArrowNodeView::OnNodeUpdateIndex() {
    _moving = true;
    MoveTo(_levelView.GetNodePositionLocal(_node->Index()), RotateDuration, pk::Ease::Linear);
    _move.OnComplete([this] {
        _moving = false;
        if (_willDestroy) DoDestroyAnimation();
    });
}

// Brings the view back to rest before an undo animates it. A leftover _willDestroy would destroy
// the restored piece at the end of its next slide, and a leftover timer would hide it.
void ArrowNodeView::RestoreLook() {
    ArrowNode* arrow = Node();
    if (arrow && arrow->IsSpecial()) {
        arrow->ClearSpecialStage();
        if (_arrowSkin) {
            _arrowSkin->Hide();
            _arrowSkin->ResetArrowView();
        }
    }
    _scaleAnimation.Kill(false);
    if (pk::Transform* transform = Transform()) KillTweensOf(*transform);
    _move.Kill(false);
    _willDestroy = false;
    _moving = false;
    if (_destroyTimeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_destroyTimeLeft);
    _destroyTimeLeft = 0;
}

void ArrowNodeView::OnNodeRestored(bool wasDestroyed, Vector2Int originIndex) {
    RestoreLook();
    pk::Transform* transform = Transform();
    if (!transform) return;
    if (_arrowSkin && (_arrowSkin->HasMoveOutAnimator() || wasDestroyed)) _arrowSkin->ResetSkinStage();
    // A destroyed piece is shown again at full scale and slides from where its object stands. A
    // moved one is first put on originIndex, so it visibly travels back to the cell the model now
    // gives.
    if (wasDestroyed) {
        Show();
        transform->SetLocalScale(pk::Vector3::One());
    } else {
        transform->SetLocalPosition(_levelView.GetNodePositionLocal(originIndex));
    }
    MoveTo(_levelView.GetNodePositionLocal(_node->Index()), RestoreDuration, pk::Ease::InSine);
}

// Here the undo brings the piece back only for it to be destroyed again: it slides to its cell,
// plays the destruction and earns one combo star there. Without a game manager the star is
// skipped.
void ArrowNodeView::OnNodeRestoredDestroy() {
    RestoreLook();
    pk::Transform* transform = Transform();
    if (!transform) return;
    Show();
    transform->SetLocalScale(pk::Vector3::One());
    MoveTo(_levelView.GetNodePositionLocal(_node->Index()), RestoreDuration, pk::Ease::InSine);
    _move.OnComplete([this] {
        DoDestroyAnimation();
        if (auto* manager = GameScene_Main::GameManager::I())
            manager->GetStarControl().AddComboStars(1, _levelView.GetNodePositionLocal(_node->Index()));
    });
}

void ArrowNodeView::AddKey() {
    pk::SceneObject* object = _sceneObject.Get();
    ArrowNode* arrow = Node();
    if (!object || !arrow) return;
    // Replacing an earlier key keeps the piece at one key; an object already due for destruction
    // is left alone.
    if (pk::SceneObject* old = _key.Get(); old && !old->IsPendingDestroy()) pk::Destroy(*old);
    // Created as a child of the piece, so the key moves with it and also goes when the object is
    // destroyed.
    pk::SceneObject* key = object->GetEngine().Instantiate(PieceTemplates::KeyPath, object);
    _key = pk::Ref<pk::SceneObject>(key);
    arrow->SetHaveKey();
}

void ArrowNodeView::PlayChangeTipAnimationStage(bool play) {
    pk::SceneObject* object = _sceneObject.Get();
    auto* tip = object ? object->GetComponent<TipAnimator>() : nullptr;
    if (!tip) return;
    // Stopping the tip also restores full scale, so the piece is not left at whatever size the
    // animation had reached.
    if (!play) object->GetTransform().SetLocalScale(pk::Vector3::One());
    tip->SetEnabled(play);
}

void ArrowNodeView::BeSpecialNode() {
    if (_arrowSkin) _arrowSkin->BeSpecialNode();
}

void ArrowNodeView::Hide() {
    NodeViewBase::Hide();
    if (_arrowSkin) {
        _arrowSkin->Hide();
        _arrowSkin->ChangeTrailRendererActive(false);
    }
}

void ArrowNodeView::UnloadView() {
    // A destruction still under way finishes its announcement first, so the
    // key it carried (and its burst) is not lost with the board.
    if (_scaleAnimation.IsActive()) {
        // Sent while the view and its object still exist, because listeners receive a pointer to
        // this view.
        EventDispatcher::DispatchEvent(*this, Witness<NodeDestroyEvent>::_, static_cast<NodeViewBase*>(this), _color);
        _scaleAnimation.Kill(false);
    }
    NodeViewBase::UnloadView();
    PlayChangeTipAnimationStage(false);
    if (_destroyTimeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_destroyTimeLeft);
    _destroyTimeLeft = 0;
    if (pk::Transform* transform = Transform()) KillTweensOf(*transform);
    _move.Kill(false);
    _scaleAnimation = {};
    if (pk::SceneObject* key = _key.Get(); key && !key->IsPendingDestroy()) pk::Destroy(*key);
    if (pk::SceneObject* object = _sceneObject.Get(); object && !object->IsPendingDestroy()) pk::Destroy(*object);
    // The skin is a component of the object just destroyed, so keeping the pointer would leave it
    // dangling.
    _arrowSkin = nullptr;
}

} // namespace Ornix::GamePlay
