/*
 * Draws one member of a cube group: an outline that joins up with its neighbours, and the current
 * skin's arrow on top. StrangeNodeView creates the member's object from a template, has its
 * StrangeLines component work out which edges to show, subscribes to board events and then adds
 * the arrow as a child. When the skin changes, the arrow object is replaced, while the outline
 * only swaps sprites. Slides, the destroy sequence and the move-out timer can each end by calling
 * back into the view, so restoring and unloading stop them all first.
 */
#include "game/gameplay/view/StrangeNodeView.h"

#include "game/core/config/base_const.h"
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/view/ArrowSkinBase.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/gameplay/view/PieceSkinSource.h"
#include "game/gameplay/view/PieceTemplates.h"
#include "game/meta/skins/SkinEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <string>

namespace Ornix::GamePlay {

// --- StrangeLines ------------------------------------------------------------

void StrangeLines::Awake() {
    // The outline listens for the hammer and skin events itself; the view handles the same two for
    // its arrow only.
    _eventSubscriber.Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& evt) { ChangeLayer(evt); });
    _eventSubscriber.Subscribe<RefreshSkinInfoEvent>([this](const RefreshSkinInfoEvent&) { OnRefreshSkinInfo(); });
}

void StrangeLines::ApplySkin(std::int32_t skinId) {
    // Skin 1 uses the first sprite name and the other skins the second; the current parts turn
    // that name into a sprite. The background is shown for the other skins only.
    const std::string sprite = CurrentPieceParts().Sprite(_sprites[skinId == 1 ? 0 : 1]);
    for (auto* line : {&_upLine, &_downLine, &_leftLine, &_rightLine})
        if (pk::SpriteRenderer* renderer = line->Get()) renderer->SetSprite(sprite);
    if (pk::SpriteRenderer* background = _background.Get()) background->Owner().SetActive(skinId != 1);
}

void StrangeLines::UpdateInfo(StrangeNode& member) {
    Level* level = member.GetLevel();
    if (!level) return;
    _outSideNodes = level->GetStrangeNodeManager().GetOutSideNodes(member.CubeGroup());
    const std::int32_t skinId = CurrentPieceSkin().id;
    // Set before the return below, so inner members get the right background too.
    if (pk::SpriteRenderer* background = _background.Get()) background->Owner().SetActive(skinId != 1);
    // A member that isn't on the group's outside has no edge to draw, so its lines are left as
    // they are.
    if (std::find(_outSideNodes.begin(), _outSideNodes.end(), &member) == _outSideNodes.end()) return;
    UpdateLineVisible(member, Direction::Up, _upLine.Get());
    UpdateLineVisible(member, Direction::Down, _downLine.Get());
    UpdateLineVisible(member, Direction::Right, _rightLine.Get());
    UpdateLineVisible(member, Direction::Left, _leftLine.Get());
    ApplySkin(skinId);
}

// An edge is drawn unless the next cell holds a member of the same group. Two cubes side by side
// hide the right line of the left one and the left line of the right one, and the other six lines
// frame the pair.
void StrangeLines::UpdateLineVisible(StrangeNode& member, Direction direction, pk::SpriteRenderer* line) {
    if (!line) return;
    Level* level = member.GetLevel();
    Vector2Int next;
    bool sameGroup = false;
    // With no next cell, or an empty one, sameGroup stays false and the line shows. The type is
    // tested before the cast, as other kinds have no group.
    if (level && level->GetNextNode(member.Index(), direction, next)) {
        const NodeBase* piece = level->GetNode(next);
        sameGroup = piece && piece->Type() == NodeType::Strange &&
                    static_cast<const StrangeNode*>(piece)->CubeGroup() == member.CubeGroup();
    }
    line->Owner().SetActive(!sameGroup);
}

void StrangeLines::OnRefreshSkinInfo() { ApplySkin(CurrentPieceSkin().id); }

void StrangeLines::ChangeLayer(const HammerActivateChangeEvent& evt) {
    // The same lift goes on lines and background, so the lines stay three orders above it with the
    // hammer on or off.
    const int lift = evt.HammerActivation() ? base_const::OrderLayerConst : 0;
    for (auto* line : {&_upLine, &_downLine, &_leftLine, &_rightLine})
        if (pk::SpriteRenderer* renderer = line->Get(); renderer && renderer->Owner().ActiveSelf()) renderer->SetSortingOrder(lift + 4);
    if (pk::SpriteRenderer* background = _background.Get(); background && background->Owner().ActiveSelf())
        background->SetSortingOrder(lift + 1);
}

// --- StrangeNodeView -----------------------------------------------------------

StrangeNodeView::StrangeNodeView(StrangeNode& node, LevelView& levelView) : NodeViewBase(levelView) { _node = &node; }

// The tweens' callbacks use this view, so they must not outlive it.
StrangeNodeView::~StrangeNodeView() {
    _move.Kill(false);
    _scaleAnimation.Kill(false);
}

// The cast holds because the constructor accepts only a StrangeNode.
StrangeNode& StrangeNodeView::Member() const { return static_cast<StrangeNode&>(*_node); }

// Compares identity, not cell or group: group events list several members, and each view answers
// for its own.
bool StrangeNodeView::Mine(const StrangeNode* node) const { return node == _node; }

void StrangeNodeView::LoadView(bool isCustomColor) {
    NodeViewBase::LoadView(isCustomColor);
    pk::SceneObject* root = _levelView.Root();
    if (!root) return;
    pk::SceneObject* object = root->GetEngine().Instantiate(PieceTemplates::StrangePath, root);
    // Without an object nothing is subscribed, so the handlers below can count on one having been
    // made.
    if (!object) return;
    const Vector2Int cell = _node->Index();
    object->SetName("(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
    object->GetTransform().SetLocalPosition(_levelView.GetNodePositionLocal(cell));
    _sceneObject = pk::Ref<pk::SceneObject>(*object);
    _strangeLines = object->GetComponent<StrangeLines>();
    // The outline depends on the neighbouring cells, so the level's nodes must be in place by now.
    if (_strangeLines) _strangeLines->UpdateInfo(Member());

    auto& s = *_eventSubscriber;
    s.Subscribe<StrangeNodeWillMoveOutEvent>([this](const StrangeNodeWillMoveOutEvent& e) {
        for (const StrangeNode* n : e.Nodes())
            if (Mine(n)) OnNodeMovedOut();
    });
    s.Subscribe<NodeRestoredEvent>([this](const NodeRestoredEvent& e) {
        if (e.Node() == _node) OnNodeRestored(e.WasDestroyed(), e.OriginIndex());
    });
    s.Subscribe<StrangeNodeMoveBlockedEvent>([this](const StrangeNodeMoveBlockedEvent& e) {
        for (const StrangeNode* n : e.Nodes())
            if (Mine(n)) DoBlockedShakeAnimation(e.Direction());
    });
    s.Subscribe<NodesMovedEvent>([this](const NodesMovedEvent& e) {
        for (const StrangeNode* n : e.Nodes())
            if (Mine(n)) OnNodeMoved();
    });
    s.Subscribe<NodeHammeredEvent>([this](const NodeHammeredEvent& e) {
        if (e.Node() == _node) DoDestroyAnimation();
    });
    s.Subscribe<RefreshSkinInfoEvent>([this](const RefreshSkinInfoEvent&) { OnRefreshSkinInfo(); });
    s.Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& e) {
        if (_arrowSkin) _arrowSkin->ChangeSkinLayer(e.HammerActivation());
    });
    // If this fails, the outline and the subscriptions remain, and the next skin change tries
    // again.
    SpawnArrowObject();
}

void StrangeNodeView::SpawnArrowObject() {
    pk::SceneObject* object = _sceneObject.Get();
    if (!object) return;
    const PieceSkin skin = CurrentPieceSkin();
    // An empty path skips the engine call and ends in the same logged error as a template that
    // can't be made.
    pk::SceneObject* skinObject = skin.templatePath.empty() ? nullptr : object->GetEngine().Instantiate(skin.templatePath, object);
    if (!skinObject) {
        pk::Log::Error("cube view: no skin template \"" + skin.templatePath + "\"; the member is drawn without its arrow");
        return;
    }
    _skinObject = pk::Ref<pk::SceneObject>(*skinObject);
    // A bare pointer to a component of the skin object, valid only as long as that object is. It's
    // null if the template has no such component, so its users check it.
    _arrowSkin = skinObject->GetComponent<ArrowSkinBase>();
    if (!_arrowSkin) return;
    _arrowSkin->SetInfo(_levelView, Member());
    _arrowSkin->SetBackground(true);
}

void StrangeNodeView::OnRefreshSkinInfo() {
    if (pk::SceneObject* old = _skinObject.Get(); old && !old->IsPendingDestroy()) pk::Destroy(*old);
    // Both are cleared before the new arrow is made: SpawnArrowObject can return early, and
    // _arrowSkin would then still point into the destroyed object.
    _skinObject = nullptr;
    _arrowSkin = nullptr;
    SpawnArrowObject();
}

void StrangeNodeView::OnNodeMoved() {
    if (_arrowSkin) _arrowSkin->ChangeTrailRendererActive(true);
    _moving = true;
    MoveTo(_levelView.GetNodePositionLocal(_node->Index()), SlideDuration, pk::Ease::InSine);
    // The callback is attached after MoveTo, which puts the new slide in _move. On arrival the
    // trail stops and the piece ahead, if there is one, shakes as if struck.
    _move.OnComplete([this] {
        _moving = false;
        if (_arrowSkin) _arrowSkin->ChangeTrailRendererActive(false);
        const Direction direction = Member().Direction();
        if (NodeViewBase* ahead = GetSiblingNodeView(direction)) ahead->DoBlockedShakeAnimation(direction);
    });
}

// The trail is switched on here and stays on until Hide switches it off.
void StrangeNodeView::OnNodeMovedOut() {
    if (_arrowSkin) _arrowSkin->ChangeTrailRendererActive(true);
    pk::Transform* transform = Transform();
    if (!transform) return;
    // A skin without its own exit animation slides off from its present position: with a unit of
    // (0, 1), y grows by FlyOutDistance and x is unchanged. The end of the slide hides it.
    if (!_arrowSkin || !_arrowSkin->HasMoveOutAnimator()) {
        const Vector2Int unit = DirectionUtility::GetVector(Member().Direction());
        MoveTo(transform->LocalPosition() + pk::Vector3{FlyOutDistance * static_cast<float>(unit.x),
                                                        FlyOutDistance * static_cast<float>(unit.y), 0},
               FlyOutDuration, pk::Ease::InSine);
        _move.OnComplete([this] { Hide(); });
        return;
    }
    _arrowSkin->PlayMoveOutAnimator();
    // Zero means no timer is pending. An earlier timer is cancelled so that only the latest one
    // hides the member.
    if (_destroyTimeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_destroyTimeLeft);
    _destroyTimeLeft = Tolvane::Time::TimeManager::SetupInvoke(MoveOutHideSeconds, [this] {
        // Cleared first, so nobody later cancels a timer that has already fired.
        _destroyTimeLeft = 0;
        Hide();
    });
}

// Nothing is scaled here: the sequence only times the skin's effect and the hiding.
void StrangeNodeView::DoDestroyAnimation() {
    _scaleAnimation.Kill(false);
    pk::TweenManager& tweens = pk::TweenManager::Current();
    _scaleAnimation = tweens.NewSequence();
    // The skeleton goes as the destroy effect starts, so the effect takes its place.
    _scaleAnimation.InsertCallback(DestroyEffectAt, [this] {
        if (_arrowSkin) {
            _arrowSkin->PlayDestroyAnimator();
            _arrowSkin->HideSkeletonAnimation();
        }
    });
    // The empty callback stretches the sequence to DestroyDuration. Without it the sequence would
    // complete right after the effect starts, and Hide would cut the effect off.
    _scaleAnimation.InsertCallback(DestroyDuration, [] {});
    _scaleAnimation.SetEase(pk::Ease::InCubic);
    _scaleAnimation.OnComplete([this] { Hide(); });
}

void StrangeNodeView::OnNodeRestored(bool wasDestroyed, Vector2Int originIndex) {
    pk::Transform* transform = Transform();
    if (!transform) return;
    // Everything that could still move or hide the member is stopped before it's brought back; a
    // move-out timer left running would hide it again after the undo.
    KillTweensOf(*transform);
    _move.Kill(false);
    _scaleAnimation.Kill(false);
    _willDestroy = false;
    if (_destroyTimeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_destroyTimeLeft);
    _destroyTimeLeft = 0;
    // A member brought back from a hammer or a move-out shows its skeleton again.
    if (_arrowSkin && (_arrowSkin->HasMoveOutAnimator() || wasDestroyed)) _arrowSkin->ResetSkinStage();
    // A destroyed member reappears where it stands at full size. Any other is first put on the
    // cell it's coming back from, so the slide below runs from there to its own cell.
    if (wasDestroyed) {
        Show();
        transform->SetLocalScale(pk::Vector3::One());
    } else {
        transform->SetLocalPosition(_levelView.GetNodePositionLocal(originIndex));
    }
    MoveTo(_levelView.GetNodePositionLocal(_node->Index()), RestoreDuration, pk::Ease::InSine);
}

void StrangeNodeView::Hide() {
    NodeViewBase::Hide();
    if (_arrowSkin) {
        // The arrow is told separately, and the trail is stopped so it doesn't stay active on a
        // hidden member.
        _arrowSkin->Hide();
        _arrowSkin->ChangeTrailRendererActive(false);
    }
}

void StrangeNodeView::UnloadView() {
    NodeViewBase::UnloadView();
    // The timer and tweens are stopped before the objects go, because their callbacks reach both
    // the view and the arrow.
    if (_destroyTimeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_destroyTimeLeft);
    _destroyTimeLeft = 0;
    if (pk::Transform* transform = Transform()) KillTweensOf(*transform);
    _move.Kill(false);
    _scaleAnimation.Kill(false);
    // The skin object goes first, then its parent. The pending check avoids asking twice for an
    // object already on its way out.
    if (pk::SceneObject* skin = _skinObject.Get(); skin && !skin->IsPendingDestroy()) pk::Destroy(*skin);
    if (pk::SceneObject* object = _sceneObject.Get(); object && !object->IsPendingDestroy()) pk::Destroy(*object);
    // The component went with the skin object, so the bare pointer must not be kept.
    _arrowSkin = nullptr;
}

} // namespace Ornix::GamePlay
