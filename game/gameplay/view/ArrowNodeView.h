#pragma once

#include "game/core/events/IEventSender.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"
#include "platform/tween/Tween.h"

#include <cstdint>

namespace Ornix::GamePlay {

class ArrowNode;

// The view of one arrow piece in the current skin: slides, shakes, flies off,
// is destroyed by a saw, a wheel or the hammer, comes back on undo and rides
// a wheel. The look is the skin's; the view only drives it.
class ArrowNodeView : public NodeViewBase, public Tolvane::EventSystem::IEventSender {
public:
    ArrowNodeView(ArrowNode& node, LevelView& levelView);
    ~ArrowNodeView() override;

    ArrowNode* Node() const;

    void LoadView(bool isCustomColor) override;
    void UnloadView() override;
    void Hide() override;

    void AddKey();
    pk::SceneObject* Key() const { return _key.Get(); }
    void PlayChangeTipAnimationStage(bool play);
    void BeSpecialNode();
    void DoDestroyAnimation();

    bool IsMoving() const { return _moving; }
    bool WillDestroy() const { return _willDestroy; }
    bool IsDestroying() const { return _scaleAnimation.IsActive(); }

private:
    void Subscribe();
    void CreateArrowObject(bool isRespawn);
    void OnRefreshSkinInfo();
    void OnNodeMoved();
    void HitPieceAhead(Direction direction);
    void OnNodeMovedOut();
    void OnNodeWillDestroy();
    void OnNodeUpdateIndex();
    void OnNodeRestored(bool wasDestroyed, Vector2Int originIndex);
    void OnNodeRestoredDestroy();
    void RestoreLook();
    void GiveUpKey();

    bool _isCustomColor = false;
    pk::Color _color = pk::Color::Clear();
    bool _activeCache = true;
    pk::Vector3 _lastPosition;
    bool _willDestroy = false;
    std::int32_t _destroyTimeLeft = 0;
    bool _moving = false;
    pk::Sequence _scaleAnimation;
    pk::Ref<pk::SceneObject> _key;
};

} // namespace Ornix::GamePlay
