/*
 * Gives the piece views their common behaviour: the hammer subscription, the lock overlay,
 * position moves and the blocked shake. A shake pushes one piece out and back, and at the turning
 * point starts the same shake on the neighbour found through LevelView. It thus runs down the line
 * until it meets a cell without a view or an obstacle. The node and the scene object may be
 * missing, so the methods here test them before use.
 */
#include "game/gameplay/view/NodeViewBase.h"

#include "game/core/config/base_const.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/model/NodeType.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/services/native/VibrationController.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace Ornix::GamePlay {
namespace {
// Not owned; null selects the built-in default.
IShakeHaptics* installedHaptics = nullptr;
} // namespace

void IShakeHaptics::ImpactL() { Pebblewick::Bouncefold::Vibration::VibrationController::Instance().ImpactL(); }

// Asked anew at the end of each shake, so a newly installed object also serves shakes already
// running.
IShakeHaptics& IShakeHaptics::Current() {
    static IShakeHaptics none;
    return installedHaptics ? *installedHaptics : none;
}

// The caller keeps ownership and must install another object or nullptr before destroying this
// one.
void IShakeHaptics::Install(IShakeHaptics* haptics) { installedHaptics = haptics; }

NodeViewBase::~NodeViewBase() { _blockedShakeAnimation.Kill(false); }

void NodeViewBase::MoveTo(pk::Vector3 local, float duration, pk::Ease ease) {
    pk::Transform* transform = Transform();
    if (!transform) return;
    // Two running tweens would both write the same position, so the old one stops first.
    _move.Kill(false);
    _move = pk::TweenManager::Current().LocalMove(*transform, local, duration).SetEase(ease);
}

void NodeViewBase::LoadView(bool /*isCustomColor*/) {
    _eventSubscriber = std::make_unique<Tolvane::EventSystem::EventSubscriber>();
    // The handler captures this, so the subscription must not outlive the view; UnloadView ends it
    // by dropping the subscriber.
    _eventSubscriber->Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& evt) { ChangeLayer(evt); });
}

// Sets the order outright instead of adding to it, so repeated events do not pile up:
// OrderLayerConst + 1 with the hammer on, 1 with it off. Strange pieces and objects without a tile
// sprite are left alone.
void NodeViewBase::ChangeLayer(const HammerActivateChangeEvent& evt) {
    if (_node && _node->Type() == NodeType::Strange) return;
    pk::SceneObject* object = _sceneObject.Get();
    pk::SceneObject* tile = object ? object->Find(TileSpriteName) : nullptr;
    auto* sprite = tile ? tile->GetComponent<pk::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    sprite->SetSortingOrder(evt.HammerActivation() ? base_const::OrderLayerConst + BackgroundSortingOrder
                                                   : BackgroundSortingOrder);
}

// The lock overlay is drawn by the views (the model's blocker knows none).
void NodeViewBase::PostLoadView() {
    if (_node && _node->Blocker()) CreateLockOverlay();
}

Block* NodeViewBase::CreateLockOverlay() {
    pk::SceneObject* object = _sceneObject.Get();
    if (!object || !_node || !_node->Blocker()) return nullptr;
    // The old overlay goes first, so a repeated call replaces the lock instead of stacking a
    // second one.
    if (Block* old = LockOverlay()) pk::Destroy(old->Owner());
    return Block::Create(*object, *_node, _levelView);
}

Block* NodeViewBase::LockOverlay() const {
    pk::SceneObject* object = _sceneObject.Get();
    if (!object) return nullptr;
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        pk::SceneObject& child = object->Child(i);
        // A destroyed overlay can still be listed as a child; skipping it lets the search reach
        // its replacement.
        if (child.IsPendingDestroy()) continue;
        if (auto* block = child.GetComponent<Block>()) return block;
    }
    return nullptr;
}

void NodeViewBase::RefreshLock() {
    if (Block* block = LockOverlay(); block && _node && _node->Blocker()) block->Refresh(_node->Blocker()->LeftCount());
}

void NodeViewBase::UnloadView() {
    _eventSubscriber.reset();
    _blockedShakeAnimation.Kill(false);
    _blockedShakeAnimation = {};
}

void NodeViewBase::Hide() {
    if (pk::SceneObject* object = _sceneObject.Get()) object->SetActive(false);
}

void NodeViewBase::Show() {
    if (pk::SceneObject* object = _sceneObject.Get()) object->SetActive(true);
}

// A missing neighbour gives null too, as the board's map holds no null key.
NodeViewBase* NodeViewBase::GetSiblingNodeView(Direction direction) {
    if (!_node) return nullptr;
    return _levelView.FindView(_node->GetSiblingNode(direction));
}

void NodeViewBase::DoBlockedShakeAnimation(Direction direction) {
    if (!_node || _node->IsObstacle()) return;
    pk::Transform* transform = Transform();
    if (!transform) return;
    // The shake moves are relative, so each starts from the exact cell. A shake interrupted 0.1
    // out would otherwise leave the piece 0.1 off for good.
    transform->SetLocalPosition(_levelView.GetNodePositionLocal(_node->Index()));
    _blockedShakeAnimation.Kill(false);

    const Vector2Int unit = DirectionUtility::GetVector(direction);
    // A unit vector of (1, 0) gives an offset of (0.2, 0, 0).
    const pk::Vector3 out{ShakeDistance * static_cast<float>(unit.x), ShakeDistance * static_cast<float>(unit.y), 0};
    NodeViewBase* next = GetSiblingNodeView(direction);
    const NodeBase* nextNode = next ? &next->Node() : nullptr;
    LevelView& board = _levelView;

    pk::TweenManager& tweens = pk::TweenManager::Current();
    _blockedShakeAnimation = tweens.NewSequence();
    _blockedShakeAnimation.Append(tweens.LocalMoveBy(*transform, out, ShakeDuration).SetEase(pk::Ease::InQuad));
    // Looked up again when the shake passes on: the neighbour's view may be gone by then.
    if (nextNode) {
        // The node pointer serves only as a lookup key and is not dereferenced. This step comes
        // after the outward move, so the neighbour starts 0.06 s after this piece and the one
        // beyond it at 0.12 s.
        _blockedShakeAnimation.AppendCallback([&board, nextNode, direction] {
            if (NodeViewBase* view = board.FindView(nextNode)) view->DoBlockedShakeAnimation(direction);
        });
    }
    // The opposite offset brings the piece back to its cell, 0.12 s after the start. The haptic
    // impact follows, once for each piece that completes its shake.
    _blockedShakeAnimation.Append(tweens.LocalMoveBy(*transform, out * -1.0f, ShakeDuration).SetEase(pk::Ease::OutQuad));
    _blockedShakeAnimation.AppendCallback([] { IShakeHaptics::Current().ImpactL(); });
}

} // namespace Ornix::GamePlay
