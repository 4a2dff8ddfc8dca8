#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Ornix::GamePlay {

class StrangeNode;

// The outline of a cube group on its outer members ("Tile/strange"): one
// segment per side where the group ends, over a shaded background that joins
// the members into one body (except in the skin with id 1).
class StrangeLines : public pk::Component {
public:
    pk::Ref<pk::SpriteRenderer> _background;
    // Parts of the current skin: the line for the skin with id 1 (drawn
    // without the background), the line for every other skin.
    std::array<std::string, 2> _sprites;
    pk::Ref<pk::SpriteRenderer> _upLine, _downLine, _leftLine, _rightLine;

    void UpdateInfo(StrangeNode& member);
    void UpdateLineVisible(StrangeNode& member, Direction direction, pk::SpriteRenderer* line);
    void OnRefreshSkinInfo();
    void ChangeLayer(const HammerActivateChangeEvent& evt);
    const std::vector<StrangeNode*>& OutSideNodes() const { return _outSideNodes; }

protected:
    void Awake() override;
    void OnDestroy() override { _eventSubscriber.Dispose(); }

private:
    void ApplySkin(std::int32_t skinId);

    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    std::vector<StrangeNode*> _outSideNodes;
};

// One member of a cube group: its cell object with the outline, and the
// current skin's arrow at its centre. Moves, shakes and leaves with its group.
class StrangeNodeView : public NodeViewBase {
public:
    StrangeNodeView(StrangeNode& node, LevelView& levelView);
    ~StrangeNodeView() override;

    StrangeNode& Member() const;
    ArrowSkinBase* MemberSkin() const { return _arrowSkin; }
    StrangeLines* Lines() const { return _strangeLines; }

    void LoadView(bool isCustomColor) override;
    void UnloadView() override;
    void Hide() override;

    void SpawnArrowObject();
    void DoDestroyAnimation();

private:
    bool Mine(const StrangeNode* node) const;
    void OnNodeMoved();
    void OnNodeMovedOut();
    void OnNodeRestored(bool wasDestroyed, Vector2Int originIndex);
    void OnRefreshSkinInfo();

    ArrowSkinBase* _arrowSkin = nullptr;
    StrangeLines* _strangeLines = nullptr;
    bool _willDestroy = false;
    bool _moving = false;
    pk::Sequence _scaleAnimation;
    std::int32_t _destroyTimeLeft = 0;
    pk::Ref<pk::SceneObject> _skinObject;
};

} // namespace Ornix::GamePlay
