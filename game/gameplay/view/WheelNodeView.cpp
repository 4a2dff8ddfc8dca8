/*
 * Shows a wheel with its arms and a saw on the board, following board events. Loading spawns a
 * template at the piece's cell, subscribes the handlers, finds the child parts by name and then
 * brings the picture in line with the node. A wheel turn rotates the parent of the arm segments,
 * so the segments stay in the local frame they were loaded in while a separate map tracks where
 * each arm points now. A saw takes its spin from the node's blocked state and has its own tween
 * for being carried. Parts that are not found stay empty references, which later steps skip.
 */
#include "game/gameplay/view/WheelNodeView.h"

#include "game/core/config/base_const.h"
#include "game/core/events/EventMgr.h"
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/gameplay/model/WheelManager.h"
#include "game/gameplay/model/WheelNode.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace Ornix::GamePlay {
namespace {

// Seeds both arm maps, so a direction without an arm still has an entry.
constexpr Direction kArmDirections[] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};

std::string CellName(Vector2Int cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// Places the object in the board root's local coordinates, so the cell position holds while it is
// a direct child of that root. Returns null when there is no root or no object was made, and
// callers stop there. The views destroy what they got from here in UnloadView.
pk::SceneObject* MakeAtCell(std::string_view path, LevelView& levelView, Vector2Int cell) {
    pk::SceneObject* root = levelView.Root();
    if (!root) return nullptr;
    pk::SceneObject* object = root->GetEngine().Instantiate(path, root);
    if (!object) return nullptr;
    object->SetName(CellName(cell));
    object->GetTransform().SetLocalPosition(levelView.GetNodePositionLocal(cell));
    return object;
}

} // namespace

// --- WheelView -----------------------------------------------------------------

void WheelView::Awake() {
    _eventSubscriber.Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& evt) { ChangeLayer(evt); });
}

// Each part gets the same lift, so background, button and arrow keep their order of 5, 6 and 7 in
// either mode. The orders are built from the constants, not from the current value, so a repeated
// event does not add the lift twice.
void WheelView::ChangeLayer(const HammerActivateChangeEvent& evt) {
    const int lift = evt.HammerActivation() ? base_const::OrderLayerConst : 0;
    if (pk::SpriteRenderer* r = _background.Get()) r->SetSortingOrder(lift + _backgroundLayer);
    if (pk::SpriteRenderer* r = _button.Get()) r->SetSortingOrder(lift + _buttonLayer);
    if (pk::SpriteRenderer* r = _arrow.Get()) r->SetSortingOrder(lift + _arrowLayer);
}

// --- WheelNodeView ---------------------------------------------------------------

WheelNodeView::WheelNodeView(WheelNode& node, LevelView& levelView) : NodeViewBase(levelView) { _node = &node; }

// The arrow turn's completion callback captures this view, so the turns are stopped without
// completing before it goes.
WheelNodeView::~WheelNodeView() {
    _linesTurn.Kill(false);
    _arrowTurn.Kill(false);
}

void WheelNodeView::LoadView(bool isCustomColor) {
    NodeViewBase::LoadView(isCustomColor);
    pk::SceneObject* object = MakeAtCell(PieceTemplates::WheelPath, _levelView, _node->Index());
    if (!object) return;
    _sceneObject = pk::Ref<pk::SceneObject>(*object);
    auto& s = *_eventSubscriber;
    s.Subscribe<NodeWillRotateEvent>([this](const NodeWillRotateEvent& e) {
        if (Mine(e.Node())) NodeWillRotate(e.Opposite());
    });
    s.Subscribe<NodeTouchEvent>([this](const NodeTouchEvent& e) {
        if (!Mine(e.Node())) return;
        // A press lowers the button and a release elsewhere raises it at once. A release on the
        // same wheel leaves it down, because a turn holds it down until the arrow tween ends.
        if (e.IsDown()) {
            SetButtonPosition(true);
            return;
        }
        if (!e.IsUpInSameNode()) {
            SetButtonPosition(false);
            return;
        }
        // A release on the wheel is followed by its turn in the same
        // dispatch; when none came (the game was not playing), the button
        // comes back up on the next frame.
        _turnFollowed = false;
        pk::SceneObject* self = _sceneObject.Get();
        if (!self) return;
        Tolvane::Time::TimeManager::SetupInvoke(0, pk::Ref<pk::EngineObject>(*self), [this] {
            if (!_turnFollowed) SetButtonPosition(false);
        });
    });
    s.Subscribe<NodeRotateStateEvent>([this](const NodeRotateStateEvent& e) {
        if (!e.IsSuccess()) SetButtonPosition(false);
    });
    _button = pk::Ref<pk::SceneObject>(object->Find("button"));
    _arrow = pk::Ref<pk::SceneObject>(object->Find("button/arrow"));
    _lines = pk::Ref<pk::SceneObject>(object->Find("lines"));
    // Must follow the lookups: the segments are hung under _lines, and the build marks itself done
    // even if nothing could be spawned.
    UpdateWheelsInfo();
}

void WheelNodeView::UpdateWheelsInfo() {
    if (_built) return;
    _built = true;
    _wheels.clear();
    _wheelsCache.clear();
    for (Direction d : kArmDirections) {
        _wheels[d];
        _wheelsCache[d] = d;
    }
    for (const WheelArm& arm : static_cast<const WheelNode&>(*_node).AllLockedPoint()) SpawnLine(arm.direction, arm.cells);
}

// The cells must run outward from the wheel, since RefreshLineLength reads a segment's index as
// its distance. For the same reason a failed spawn ends the arm instead of leaving a gap.
void WheelNodeView::SpawnLine(Direction direction, const std::vector<Vector2Int>& cells) {
    pk::SceneObject* lines = _lines.Get();
    if (!lines) return;
    for (const Vector2Int cell : cells) {
        pk::SceneObject* segment = MakeAtCell(PieceTemplates::WheelLinePath, _levelView, cell);
        if (!segment) return;
        segment->GetTransform().SetLocalRotation(GlyphAngle(direction));
        // Reparented after placing, because the cell position is in board coordinates; from here
        // on the segment turns with lines.
        segment->SetParent(lines, true);
        _wheels[direction].push_back(pk::Ref<pk::SceneObject>(*segment));
    }
}

void WheelNodeView::SetButtonPosition(bool down) {
    if (pk::SceneObject* button = _button.Get()) button->GetTransform().SetLocalPosition({0, down ? 0.0f : ButtonUpY, 0});
}

void WheelNodeView::NodeWillRotate(bool opposite) {
    pk::SceneObject* lines = _lines.Get();
    pk::SceneObject* arrow = _arrow.Get();
    // Leaving before _turnFollowed is set lets the delayed check raise the button, and no pause
    // starts that no tween would end.
    if (!lines || !arrow) return;
    _turnFollowed = true;
    EventMgr::Emit(GameScene_Main::GameManager::PauseKey, true, std::string("Pause"));
    // A turn still running ends where it was going (and releases its pause),
    // so this one starts from a whole quarter.
    _linesTurn.Kill(true);
    _arrowTurn.Kill(true);
    // Lines and arrow share one target, which keeps them aligned. From 0 a normal turn goes to -90
    // and the next to -180; starting from a half-finished -45 would leave the arms slanted at
    // -135.
    const float target = lines->GetTransform().Rotation() + (opposite ? 90.0f : -90.0f);
    pk::TweenManager& tweens = pk::TweenManager::Current();
    _linesTurn = tweens.LocalRotate(lines->GetTransform(), target, RotateDuration).SetEase(pk::Ease::Linear);
    _arrowTurn = tweens.LocalRotate(arrow->GetTransform(), target, RotateDuration).SetEase(pk::Ease::Linear).OnComplete([this] {
        EventMgr::Emit(GameScene_Main::GameManager::PauseKey, false, std::string("Pause"));
        SetButtonPosition(false);
    });
    // The key stays the loaded direction and the value becomes the current one. This has to
    // precede RefreshLineLength, which picks the spacing from it.
    for (auto& [loaded, now] : _wheelsCache) now = WheelManager::GetTargetRotate(now, opposite);
    RefreshLineLength();
}

// Spacing follows where the arm points now, but the offset runs along its loaded direction,
// because the parent's rotation does the rest. With cells 1.0 wide and 1.2 high, the second
// segment of an arm loaded Up sits at y 2.4, and at y 2.0 once the arm points Right.
void WheelNodeView::RefreshLineLength() {
    const pk::Vector2 size = _levelView.NodeSize();
    for (auto& [loaded, segments] : _wheels) {
        const Direction now = _wheelsCache[loaded];
        const float step = now == Direction::Left || now == Direction::Right ? size.x : size.y;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            pk::SceneObject* segment = segments[i].Get();
            if (!segment) continue;
            const float d = static_cast<float>(i + 1) * step;
            pk::Vector3 at;
            switch (loaded) {
            case Direction::Left: at = {-d, 0, 0}; break;
            case Direction::Right: at = {d, 0, 0}; break;
            case Direction::Down: at = {0, -d, 0}; break;
            default: at = {0, d, 0}; break;
            }
            segment->GetTransform().SetLocalPosition(at);
        }
    }
}

void WheelNodeView::UnloadView() {
    NodeViewBase::UnloadView();
    _linesTurn.Kill(false);
    _arrowTurn.Kill(false);
    for (auto* part : {&_sceneObject, &_arrow, &_lines})
        if (pk::SceneObject* object = part->Get()) KillTweensOf(object->GetTransform());
    for (auto& [direction, segments] : _wheels)
        for (auto& segment : segments)
            if (pk::SceneObject* object = segment.Get(); object && !object->IsPendingDestroy()) pk::Destroy(*object);
    if (pk::SceneObject* object = _sceneObject.Get(); object && !object->IsPendingDestroy()) pk::Destroy(*object);
}

// --- SawNodeView -------------------------------------------------------------------

SawNodeView::SawNodeView(NodeBase& node, LevelView& levelView) : NodeViewBase(levelView) { _node = &node; }

SawNodeView::~SawNodeView() {
    _iconSpin.Kill(false);
    _shadowSpin.Kill(false);
    _carry.Kill(false);
}

void SawNodeView::LoadView(bool /*isCustomColor*/) {
    NodeViewBase::LoadView(false);
    pk::SceneObject* object = MakeAtCell(PieceTemplates::SawPath, _levelView, _node->Index());
    if (!object) return;
    _sceneObject = pk::Ref<pk::SceneObject>(*object);
    _iconTf = pk::Ref<pk::SceneObject>(object->Find("icon"));
    _shadowTf = pk::Ref<pk::SceneObject>(object->Find("shadow"));
    auto& s = *_eventSubscriber;
    // The base lifts only the tile; the blade must rise with it or the tile
    // hides it for as long as hammer mode lasts.
    s.Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& e) {
        const int lift = e.HammerActivation() ? base_const::OrderLayerConst : 0;
        for (auto* part : {&_shadowTf, &_iconTf})
            if (pk::SceneObject* o = part->Get())
                if (auto* sprite = o->GetComponent<pk::SpriteRenderer>()) sprite->SetSortingOrder(lift + BladeSortingOrder);
    });
    s.Subscribe<NodeBlockerCountChangedEvent>([this](const NodeBlockerCountChangedEvent& e) {
        if (Mine(e.Node())) CheckRotate();
    });
    s.Subscribe<NodeDoRotateAnimationEvent>([this](const NodeDoRotateAnimationEvent& e) {
        if (!Mine(e.Node())) return;
        pk::Transform* transform = Transform();
        if (!transform) return;
        _carry.Kill(false);
        // Runs linearly for 0.3 seconds, the same as the wheel's turn, so saw and arm arrive
        // together; keep the two durations equal.
        _carry = pk::TweenManager::Current()
                     .LocalMove(*transform, _levelView.GetNodePositionLocal(e.OldVector2Int()), CarryDuration)
                     .SetEase(pk::Ease::Linear);
    });
    // A saw may be locked or free from the start with no count change to announce it, so the first
    // check is made here, once icon and shadow are known.
    CheckRotate();
}

void SawNodeView::CheckRotate() {
    pk::SceneObject* object = _sceneObject.Get();
    if (!object) return;
    if (_node->Blocked()) {
        // Only the spin stops: a carry by a wheel still ends on its cell.
        _iconSpin.Kill(false);
        _shadowSpin.Kill(false);
        _isRotated = false;
        object->GetTransform().SetLocalRotation(0);
        return;
    }
    // Count changes can arrive while the blades already spin; without this a second endless spin
    // would be laid over the first.
    if (_isRotated) return;
    _isRotated = true;
    pk::TweenManager& tweens = pk::TweenManager::Current();
    if (pk::SceneObject* icon = _iconTf.Get())
        _iconSpin = tweens.LocalRotateBy(icon->GetTransform(), -360, SpinSeconds).SetEase(pk::Ease::Linear).SetLoops(-1);
    if (pk::SceneObject* shadow = _shadowTf.Get())
        _shadowSpin = tweens.LocalRotateBy(shadow->GetTransform(), -360, SpinSeconds).SetEase(pk::Ease::Linear).SetLoops(-1);
}

void SawNodeView::UnloadView() {
    NodeViewBase::UnloadView();
    _iconSpin.Kill(false);
    _shadowSpin.Kill(false);
    _carry.Kill(false);
    for (auto* part : {&_sceneObject, &_shadowTf, &_iconTf})
        if (pk::SceneObject* object = part->Get()) KillTweensOf(object->GetTransform());
    if (pk::SceneObject* object = _sceneObject.Get(); object && !object->IsPendingDestroy()) pk::Destroy(*object);
}

} // namespace Ornix::GamePlay
