/*
 * Draws one board piece from plain sprites and animates it as board events arrive. LoadView makes
 * an object under the level's root, gives it a tile and a glyph that suit the piece's kind, and
 * subscribes last, so the handlers find the objects in place. Each handler first checks that the
 * event concerns this view's own piece. Fly-offs, destruction and wheel turns share the tween
 * _move and each ends in a callback, while presses run in _press. _leaving is set when a piece
 * starts on its way out, and OnRestored clears it and brings the piece back.
 */
#include "game/gameplay/view/PlainNodeView.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PiecePalette.h"
#include "game/gameplay/view/WorldLabel.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace Ornix::GamePlay {
namespace {

// The glyph sprites point up; a turn in degrees, counter-clockwise.
float TurnOf(Direction direction) {
    // Right is a quarter turn clockwise from up, hence -90. None falls to the default and leaves
    // the glyph upright, pointing up.
    switch (direction) {
    case Direction::Right: return -90;
    case Direction::Down: return 180;
    case Direction::Left: return 90;
    default: return 0;
    }
}

// Turns its object steadily: the saw's blade.
class Spin : public pk::Component {
public:
    explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}

protected:
    void Update() override {
        pk::Transform& t = GetTransform();
        // Scaling by the frame time keeps the speed the same at any frame rate: at -240 degrees a
        // second, a frame of 0.05 s turns the object by -12 degrees.
        t.SetLocalRotation(t.LocalRotation() + _speed * GetEngine().GetClock().DeltaTime());
    }

private:
    float _speed;
};

// The size is set in board units, so it doesn't depend on the image's own. The returned renderer
// belongs to the object, so the reference is good only while the object lives.
pk::SpriteRenderer& Sprite(pk::SceneObject& object, const char* path, pk::Color color, pk::Vector2 size, int order) {
    auto& sprite = object.AddComponent<pk::SpriteRenderer>(path, color);
    sprite.SetSize(size);
    sprite.SetSortingOrder(order);
    return sprite;
}

// The casts rest on Type() naming the real class. Saws and wheels have no heading and give None.
Direction HeadingOf(const NodeBase& node) {
    if (node.Type() == NodeType::Arrow) return static_cast<const ArrowNode&>(node).Direction();
    if (node.Type() == NodeType::Strange) return static_cast<const StrangeNode&>(node).Direction();
    return Direction::None;
}

const char* KindName(NodeType type) {
    switch (type) {
    case NodeType::Arrow: return "arrow";
    case NodeType::Saw: return "saw";
    case NodeType::Wheel: return "wheel";
    case NodeType::Strange: return "strange";
    }
    return "node";
}

} // namespace

// _node is inherited, so it's set in the body and not in the initializer list. It's a bare
// pointer: the node must outlive the view.
PlainNodeView::PlainNodeView(NodeBase& node, LevelView& levelView) : NodeViewBase(levelView) { _node = &node; }

void PlainNodeView::LoadView(bool isCustomColor) {
    NodeViewBase::LoadView(isCustomColor);
    pk::SceneObject* root = _levelView.Root();
    // Without a root the view stays without an object and takes none of the subscriptions made at
    // the end.
    if (!root) return;
    pk::Engine& engine = root->GetEngine();
    const Vector2Int cell = _node->Index();
    pk::SceneObject& object =
        engine.CreateObject(std::string(KindName(_node->Type())) + " (" + std::to_string(cell.x) + ", " +
                                std::to_string(cell.y) + ")",
                            root);
    object.GetTransform().SetLocalPosition(_levelView.GetNodePositionLocal(cell));
    // Must be stored before the tile and glyph are built, as both builders use _sceneObject
    // without a check.
    _sceneObject = pk::Ref<pk::SceneObject>(object);

    const PiecePalette& palette = PiecePalette::Get();
    switch (_node->Type()) {
    case NodeType::Arrow: {
        auto& arrow = static_cast<ArrowNode&>(*_node);
        // A special arrow takes the special colour whatever its own colour is.
        BuildTile(arrow.IsSpecial() ? palette.special : palette.ColorOf(arrow.ColorInfo()), false);
        BuildGlyph("Sprites/arrow", palette.glyph, 0.62f, TurnOf(arrow.Direction()));
        break;
    }
    case NodeType::Strange: {
        auto& cube = static_cast<StrangeNode&>(*_node);
        BuildTile(palette.ColorOf(cube.ColorInfo()), true);
        BuildGlyph("Sprites/arrow", palette.glyph, 0.44f, TurnOf(cube.Direction()));
        break;
    }
    case NodeType::Saw:
        BuildTile(palette.sawTile, false);
        BuildGlyph("Sprites/saw", palette.saw, 0.84f, 0);
        // The spin sits on the glyph and not on the piece's object, so the tile stays still. At
        // -240 degrees a second the blade makes one clockwise turn in 1.5 s.
        if (pk::SceneObject* glyph = _glyph.Get()) glyph->AddComponent<Spin>(-240.0f);
        break;
    case NodeType::Wheel:
        BuildTile(palette.wheelTile, false);
        BuildGlyph("Sprites/wheel", palette.wheel, 0.8f, 0);
        // Comes after the glyph, which is the arms' parent; without one no arms are drawn.
        BuildWheelArms();
        break;
    }
    Subscribe();
}

// The tile is a child of the piece's object, so it follows every move and scale of the piece, yet
// can be pressed and recoloured alone through _tile.
void PlainNodeView::BuildTile(pk::Color color, bool group) {
    pk::SceneObject& tile = _sceneObject->GetEngine().CreateObject(TileSpriteName, _sceneObject.Get());
    // A cube group's members fill their cells, so a group reads as one block.
    const pk::Vector2 size = group ? _levelView.NodeSize() : pk::Vector2{0.94f, 0.84f};
    Sprite(tile, group ? "Sprites/cube" : "Sprites/cell", color, size, BackgroundSortingOrder);
    _tile = pk::Ref<pk::SceneObject>(tile);
}

void PlainNodeView::BuildGlyph(const char* sprite, pk::Color color, float size, float degrees) {
    pk::SceneObject& glyph = _sceneObject->GetEngine().CreateObject("glyph", _sceneObject.Get());
    // Only the glyph is turned, so the tile under it stays level.
    glyph.GetTransform().SetLocalRotation(degrees);
    Sprite(glyph, sprite, color, {size, size}, GlyphSortingOrder);
    _glyph = pk::Ref<pk::SceneObject>(glyph);
}

// One bar per arm, from the hub over the cells the arm reaches; children of
// the glyph, so they turn with it.
void PlainNodeView::BuildWheelArms() {
    pk::SceneObject* glyph = _glyph.Get();
    if (!glyph) return;
    // Clears the old arms first, as this runs again after each turn. Counting down keeps the
    // remaining indexes right even if a destroyed child leaves the list at once.
    for (std::size_t i = glyph->ChildCount(); i > 0; --i) pk::Destroy(glyph->Child(i - 1));
    const auto& wheel = static_cast<const WheelNode&>(*_node);
    const pk::Vector2 cellSize = _levelView.NodeSize();
    for (const WheelArm& arm : wheel.AllLockedPoint()) {
        if (arm.cells.empty()) continue;
        const Vector2Int unit = DirectionUtility::GetVector(arm.direction);
        const float length = static_cast<float>(arm.cells.size());
        const float along = unit.x != 0 ? cellSize.x : cellSize.y;
        pk::SceneObject& bar = glyph->GetEngine().CreateObject("arm", glyph);
        // The bar is placed half its length out from the hub: three cells of size 1 make a bar 3
        // long at 1.5, so a sprite centred on its object covers 0 to 3.
        const float half = length * along / 2;
        bar.GetTransform().SetLocalPosition({unit.x * half, unit.y * half, 0});
        const pk::Vector2 size = unit.x != 0 ? pk::Vector2{length * along, 0.12f} : pk::Vector2{0.12f, length * along};
        // Under the pieces, so the arms show in the gaps the turn sweeps.
        Sprite(bar, "Sprites/pixel", PiecePalette::Get().wheelArm, size, ArmSortingOrder);
    }
}

// The handlers hold a bare this, so the subscriptions must end before the view does.
void PlainNodeView::Subscribe() {
    auto& s = *_eventSubscriber;
    s.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent& e) {
        // The target is read from the node when the event arrives, so the model must already hold
        // the new cell.
        if (Mine(e.Node())) MoveTo(_levelView.GetNodePositionLocal(_node->Index()), SlideDuration, pk::Ease::InSine);
    });
    s.Subscribe<NodeMoveBlockedEvent>([this](const NodeMoveBlockedEvent& e) {
        if (Mine(e.Node())) DoBlockedShakeAnimation(e.Direction());
    });
    s.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent& e) {
        if (Mine(e.Node())) FlyOut();
    });
    s.Subscribe<NodesMovedEvent>([this](const NodesMovedEvent& e) {
        for (const StrangeNode* n : e.Nodes())
            if (Mine(n)) MoveTo(_levelView.GetNodePositionLocal(_node->Index()), SlideDuration, pk::Ease::InSine);
    });
    s.Subscribe<StrangeNodeMoveBlockedEvent>([this](const StrangeNodeMoveBlockedEvent& e) {
        for (const StrangeNode* n : e.Nodes())
            if (Mine(n)) DoBlockedShakeAnimation(e.Direction());
    });
    s.Subscribe<StrangeNodeWillMoveOutEvent>([this](const StrangeNodeWillMoveOutEvent& e) {
        for (const StrangeNode* n : e.Nodes())
            if (Mine(n)) FlyOut();
    });
    s.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) {
        if (Mine(e.Node())) Destroy();
    });
    s.Subscribe<NodeRemovedEvent>([this](const NodeRemovedEvent& e) {
        // A piece flying off or shrinking is still being animated when its removal is announced;
        // hiding it here would cut that short. The tween's end hides it instead.
        if (Mine(e.Node()) && !_leaving) Hide();
    });
    s.Subscribe<NodeHammeredEvent>([this](const NodeHammeredEvent& e) {
        if (Mine(e.Node())) Destroy();
    });
    s.Subscribe<NodeDestroyOnRotateEvent>([this](const NodeDestroyOnRotateEvent& e) {
        if (Mine(e.Node())) Destroy();
    });
    s.Subscribe<NodeDoRotateAnimationEvent>([this](const NodeDoRotateAnimationEvent& e) {
        // The target is the cell the event carries, not the node's Index(). The duration and
        // linear ease match those of the wheel's turn, so the piece and the arms keep pace.
        if (Mine(e.Node())) MoveTo(_levelView.GetNodePositionLocal(e.OldVector2Int()), RotateDuration, pk::Ease::Linear);
    });
    s.Subscribe<NodeWillRotateEvent>([this](const NodeWillRotateEvent& e) {
        if (Mine(e.Node())) OnWheelTurn(e.Opposite());
    });
    s.Subscribe<NodeRestoredEvent>([this](const NodeRestoredEvent& e) {
        if (Mine(e.Node())) OnRestored();
    });
    s.Subscribe<NodeTouchEvent>([this](const NodeTouchEvent& e) {
        if (Mine(e.Node())) OnTouch(e.IsDown());
    });
}

// Flies from wherever the piece is now to a point FlyOutDistance beyond its cell along its
// heading. With a unit of (1, 0) only x grows, by FlyOutDistance.
void PlainNodeView::FlyOut() {
    pk::Transform* transform = Transform();
    if (!transform) return;
    _leaving = true;
    const Vector2Int unit = DirectionUtility::GetVector(HeadingOf(*_node));
    const pk::Vector3 to = _levelView.GetNodePositionLocal(_node->Index()) +
                           pk::Vector3{FlyOutDistance * static_cast<float>(unit.x), FlyOutDistance * static_cast<float>(unit.y), 0};
    // Stops the tween still held in _move, so two don't drive the piece at once.
    _move.Kill(false);
    _move = pk::TweenManager::Current()
                .LocalMove(*transform, to, FlyOutDuration)
                .SetEase(pk::Ease::InSine)
                .OnComplete([this] { Hide(); });
}

// Shrinks the whole object, tile, glyph and arms together, so OnRestored has to set the scale back
// to one. This member hides pk::Destroy inside the class, which is why calls to that one are
// qualified.
void PlainNodeView::Destroy() {
    pk::Transform* transform = Transform();
    if (!transform) return;
    _leaving = true;
    _move.Kill(false);
    _move = pk::TweenManager::Current()
                .Scale(*transform, 0.0f, DestroyDuration)
                .SetEase(pk::Ease::InCubic)
                .OnComplete([this] { Hide(); });
}

void PlainNodeView::OnTouch(bool isDown) {
    pk::SceneObject* tile = _tile.Get();
    if (!tile) return;
    // The press has its own tween and scales only the tile, so it can overlap a move or a destroy.
    // A tile 0.94 wide shows at about 0.86 while held.
    _press.Kill(false);
    _press = pk::TweenManager::Current().Scale(tile->GetTransform(), isDown ? 0.92f : 1.0f, 0.08f);
}

void PlainNodeView::OnWheelTurn(bool opposite) {
    pk::SceneObject* glyph = _glyph.Get();
    if (!glyph) return;
    _move.Kill(true);
    // Clockwise for a turn, back for an undo; the arms are redrawn from the
    // board afterwards, at rest.
    _move = pk::TweenManager::Current()
                .LocalRotateBy(glyph->GetTransform(), opposite ? 90.0f : -90.0f, RotateDuration)
                .SetEase(pk::Ease::Linear)
                .OnComplete([this] {
                    // The rotation must go back to zero before the arms are redrawn in board
                    // directions: an arm drawn to the right under a glyph still at -90 would point
                    // down. The glyph is looked up again because it may have gone during the turn.
                    if (pk::SceneObject* g = _glyph.Get()) g->GetTransform().SetLocalRotation(0);
                    BuildWheelArms();
                });
}

void PlainNodeView::OnRestored() {
    pk::Transform* transform = Transform();
    if (!transform) return;
    // From here on a removal event hides the piece again.
    _leaving = false;
    Show();
    // Must come before the scale is reset, or a shrink still running would overwrite it.
    _move.Kill(false);
    transform->SetLocalScale(pk::Vector3::One());
    // Takes back the colour TurnSpecial gave, once the node no longer counts as special.
    if (_node->Type() == NodeType::Arrow && !_node->IsSpecial())
        if (pk::SceneObject* tile = _tile.Get())
            if (auto* sprite = tile->GetComponent<pk::SpriteRenderer>())
                sprite->SetColor(PiecePalette::Get().ColorOf(static_cast<ArrowNode&>(*_node).ColorInfo()));
    // The position isn't reset first, so a piece that flew off slides back in from where it
    // stopped.
    MoveTo(_levelView.GetNodePositionLocal(_node->Index()), RestoreDuration, pk::Ease::InSine);
    RefreshLock();
}

// Repaints the existing tile only and leaves the node as it is. LoadView gives special arrows the
// same colour, so a reloaded view looks alike.
void PlainNodeView::TurnSpecial() {
    if (pk::SceneObject* tile = _tile.Get())
        if (auto* sprite = tile->GetComponent<pk::SpriteRenderer>()) sprite->SetColor(PiecePalette::Get().special);
}

void PlainNodeView::UnloadView() {
    NodeViewBase::UnloadView();
    // The tweens go before the object, since their callbacks call into this view and they drive
    // the object's transforms.
    _move.Kill(false);
    _press.Kill(false);
    if (pk::SceneObject* object = _sceneObject.Get(); object && !object->IsPendingDestroy()) pk::Destroy(*object);
}

void PlainNodeView::Hide() {
    NodeViewBase::Hide();
}

} // namespace Ornix::GamePlay
