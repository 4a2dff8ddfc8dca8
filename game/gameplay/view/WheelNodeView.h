#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Ornix::GamePlay {

class WheelNode;

// On the wheel template: the sorting orders of its parts follow hammer mode.
class WheelView : public pk::Component {
public:
    static constexpr int _backgroundLayer = 5;
    static constexpr int _buttonLayer = 6;
    static constexpr int _arrowLayer = 7;

    pk::Ref<pk::SpriteRenderer> _background, _button, _arrow;

    void ChangeLayer(const HammerActivateChangeEvent& evt);

protected:
    void Awake() override;
    void OnDestroy() override { _eventSubscriber.Dispose(); }

private:
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};

// A wheel with its arms: the button goes down while pressed, and a turn
// rotates the arms and the button's arrow a quarter turn while the game waits.
class WheelNodeView : public NodeViewBase {
public:
    static constexpr float RotateDuration = 0.3f;
    static constexpr float ButtonUpY = 0.065f;

    WheelNodeView(WheelNode& node, LevelView& levelView);
    ~WheelNodeView() override;

    void LoadView(bool isCustomColor) override;
    void UnloadView() override;

    void UpdateWheelsInfo();
    pk::SceneObject* Button() const { return _button.Get(); }
    pk::SceneObject* Arrow() const { return _arrow.Get(); }
    pk::SceneObject* Lines() const { return _lines.Get(); }
    const std::map<Direction, std::vector<pk::Ref<pk::SceneObject>>>& Wheels() const { return _wheels; }
    const std::map<Direction, Direction>& WheelsCache() const { return _wheelsCache; }

private:
    void SpawnLine(Direction direction, const std::vector<Vector2Int>& cells);
    void SetButtonPosition(bool down);
    void NodeWillRotate(bool opposite);
    void RefreshLineLength();

    pk::Ref<pk::SceneObject> _button;
    pk::Ref<pk::SceneObject> _arrow;
    pk::Ref<pk::SceneObject> _lines;
    std::map<Direction, std::vector<pk::Ref<pk::SceneObject>>> _wheels;
    std::map<Direction, Direction> _wheelsCache;
    bool _built = false;
    bool _turnFollowed = false;
    pk::Tween _linesTurn;
    pk::Tween _arrowTurn;
};

// A saw: icon and shadow spin while it is free, stop while it is locked,
// and ride a wheel to its new cell.
class SawNodeView : public NodeViewBase {
public:
    static constexpr float SpinSeconds = 2;
    static constexpr float CarryDuration = 0.3f;
    static constexpr int BladeSortingOrder = 1;

    SawNodeView(NodeBase& node, LevelView& levelView);
    ~SawNodeView() override;

    void LoadView(bool isCustomColor) override;
    void UnloadView() override;
    void CheckRotate();
    bool IsRotated() const { return _isRotated; }
    pk::SceneObject* Icon() const { return _iconTf.Get(); }

private:
    pk::Ref<pk::SceneObject> _iconTf;
    pk::Ref<pk::SceneObject> _shadowTf;
    bool _isRotated = false;
    pk::Tween _iconSpin;
    pk::Tween _shadowSpin;
    pk::Tween _carry;
};

} // namespace Ornix::GamePlay
