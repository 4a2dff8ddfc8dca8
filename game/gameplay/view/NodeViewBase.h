#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace Ornix::GamePlay {

class ArrowSkinBase;
class Block;
class LevelView;
class NodeBase;
class WorldLabel;

// The light impact at the end of every shake; the default plays it on the
// device's haptics (when the player has them on). Tests count them.
class IShakeHaptics {
public:
    virtual ~IShakeHaptics() = default;
    virtual void ImpactL();
    static IShakeHaptics& Current();
    static void Install(IShakeHaptics* haptics);  // nullptr: the default
};

// The base of every piece view: its scene object under the board root, its
// subscriptions, the background's rise in hammer mode and the blocked shake
// that runs down a line of touching pieces.
class NodeViewBase {
public:
    static constexpr int BackgroundSortingOrder = 1;
    static constexpr int LockSortingOrder = 3;
    static constexpr float ShakeDistance = 0.2f;
    static constexpr float ShakeDuration = 0.06f;
    static constexpr const char* TileSpriteName = "tileSprite";
    // Movement timings shared by the piece views.
    static constexpr float SlideDuration = 0.14f;
    static constexpr float FlyOutDistance = 20;
    static constexpr float FlyOutDuration = 0.5f;
    static constexpr double MoveOutHideSeconds = 0.5;
    static constexpr float DestroyEffectAt = 0.01f;
    static constexpr float DestroyDuration = 0.5f;
    static constexpr float RestoreDuration = 0.3f;
    static constexpr float RotateDuration = 0.3f;

    explicit NodeViewBase(LevelView& levelView) : _levelView(levelView) {}
    virtual ~NodeViewBase();
    NodeViewBase(const NodeViewBase&) = delete;
    NodeViewBase& operator=(const NodeViewBase&) = delete;

    NodeBase& Node() const { return *_node; }
    LevelView& GetLevelView() const { return _levelView; }
    pk::SceneObject* SceneObject() const { return _sceneObject.Get(); }
    pk::Transform* Transform() const { return _sceneObject ? &_sceneObject->GetTransform() : nullptr; }
    ArrowSkinBase* ArrowSkin() const { return _arrowSkin; }
    bool IsShaking() const { return _blockedShakeAnimation.IsActive(); }

    virtual void LoadView(bool isCustomColor);
    virtual void PostLoadView();
    virtual void UnloadView();
    virtual void Hide();
    virtual void Show();
    virtual NodeViewBase* GetSiblingNodeView(Direction direction);
    virtual void DoBlockedShakeAnimation(Direction direction);

    void ChangeLayer(const HammerActivateChangeEvent& evt);
    // The lock overlay of a blocked piece, under the view's object; none
    // when the piece has no lock or the view no object.
    Block* CreateLockOverlay();
    Block* LockOverlay() const;

protected:
    // Whether a board event is about this view's piece.
    bool Mine(const NodeBase* node) const { return node == _node; }
    // Shows the lock while its count is above 0, with the count.
    void RefreshLock();
    // One position tween at a time: a new move starts from where the last one got to.
    void MoveTo(pk::Vector3 local, float duration, pk::Ease ease);

    NodeBase* _node = nullptr;
    LevelView& _levelView;
    pk::Ref<pk::SceneObject> _sceneObject;
    std::unique_ptr<Tolvane::EventSystem::EventSubscriber> _eventSubscriber;
    ArrowSkinBase* _arrowSkin = nullptr;
    pk::Sequence _blockedShakeAnimation;
    pk::Tween _move;  // the one position tween of this view
};

} // namespace Ornix::GamePlay
